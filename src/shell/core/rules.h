#pragma once
// Small rules of the shell that need no window: texts of the status panels, file
// sizes in MB, the developer line of the about box, the commands the Evaluate menu offers.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace shell::core {

// Language code of a locale's ISO 639 name: "en" gives 1, anything else 3 (case-sensitive).
int spracheFromLocaleName(const QString& iso639);

// Developer mode: the program folder's path contains "SOURCE" in any letter case.
bool isDeveloperFolder(const QString& programFolder);

// Text of status panel 1: paths longer than 20 characters are cut at separators from the
// front and get the prefix " ... "; a last folder name too long to cut ends the cutting.
QString shortenProjectPath(const QString& path, QChar separator = QLatin1Char('/'));

// Status panel 6 from the active sets (KEN, KOM) in KEN order: text and tooltip.
struct PanelText {
    QString text;
    QString tip;
};
PanelText datasetStatus(const std::vector<std::pair<QString, QString>>& activeSets);

// Byte count in MB, rounded to one decimal (halves to even), as a Single.
float sizeInMB(std::uintmax_t bytes);

// Saving of a compaction in percent, rounded to one decimal. Raises error 11 for old == 0.
float compactSaving(float oldMB, float newMB);

// The developer line: longer than 50 characters, it ends after the first comma at or
// after character 50 followed by " ..."; without such a comma it stays whole.
QString shortenDeveloperText(const QString& text);

// The commands of the Evaluate menu that depend on the active set. Default: none offered, as
// long as what they depend on has not been read.
struct EvaluateOffer {
    bool inputGraphics = false; // "&Eingabegrafik"
    bool storedResults = false; // "&Berechnen"
    bool compute = false;       // "&Neuberechnen"
};

// What the menu offers for the number of active sets and, for one, its result header's
// BONEU: everything for exactly one set, its stored results only once they were shown from
// a finished computation (BONEU not True).
EvaluateOffer evaluateOffer(int activeSets, bool boneu);

} // namespace shell::core
