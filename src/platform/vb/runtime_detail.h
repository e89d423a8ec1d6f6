/*
 * Declares the helpers in terms of plain values: a date is a double of days or a DateParts of
 * calendar day and seconds, and a number is a double, with the count of significant digits passed
 * beside it where its decimal text matters.
 */
#pragma once
// Helpers the runtime's own files share (parsing, dates, Format, coercions); not for callers.
#include "platform/vb/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <string>

namespace vb::detail {

// Day 0 of a DateValue: 31 December 1899 is day 1 and 1 January 1900 is day 2.
inline const QDate kEpoch(1899, 12, 30);

bool isBlank(QChar c);
QString trimBlanks(const QString& s);
bool toDouble(const std::string& s, double& out);
bool parseRadix(const QString& s, double& out);

struct DateParts {
    // Invalid until it is set, as a default QDate is no real day.
    QDate date;
    int secs = 0; // seconds of the day
};

double fromLinear(double l);
DateParts split(double v);
double serial(const QDate& d, int secs);
long long floorDiv(long long a, long long b);
double checkedDate(double days);
int windowYear(int y, int digits);

QString generalNumber(double v, int sig);
double roundHalfEven(double x, int digits, int sig);
int sigOf(const Variant& v);
double numberOf(const Variant& v);
QStringList splitSections(const QString& p);
QString formatNumber(double v, int sig, const QString& pattern);
bool isDatePattern(const QString& p);
bool isNumberPattern(const QString& p);
QString timeText(int secs);
QString formatDate(double days, const QString& pattern);
QString boolName(bool b);

} // namespace vb::detail
