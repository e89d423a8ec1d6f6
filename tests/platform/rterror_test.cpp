/*
 * Checks that a raised runtime error can be caught as vb::RtError with its number intact, and that
 * the numbers listed here yield their fixed German descriptions.
 */
#include "platform/vb/rterror.h"
#include <gtest/gtest.h>

TEST(RtError, CarriesNumberAndGermanDescription)
{
    try {
        vb::raise(6);
        // Reached only if raise returns instead of throwing; without it such a return would let
        // the test pass with nothing checked.
        FAIL();
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Überlauf"));
    }
}

TEST(RtError, DescriptionsOfTheRuntime)
{
    struct Case { int number; const char* description; };
    const Case cases[] = {
        {0, ""}, // the box of an error exit reached without an error shows no description
        {5, "Unzulässiger Prozeduraufruf oder unzulässiges Argument"},
        {9, "Index außerhalb des gültigen Bereichs"},
        {11, "Division durch Null"},
        {13, "Typen unverträglich"},
        {53, "Datei nicht gefunden"},
        {76, "Pfad nicht gefunden"},
        {94, "Unzulässige Verwendung von Null"},
        {380, "Unzulässiger Eigenschaftswert"},
        {438, "Objekt unterstützt diese Eigenschaft oder Methode nicht"},
    };
    // The number is streamed into the message because the loop shares one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(vb::RtError(c.number).description(), QString::fromUtf8(c.description)) << c.number;
}
