/*
 * Pure functions that turn values handed in by the caller into panel texts, sizes, percentages and
 * menu choices; they keep no state and can be called in any order.
 */
#include "shell/core/rules.h"

#include "platform/vb/runtime.h"

namespace shell::core {

int spracheFromLocaleName(const QString& iso639)
{
    return iso639 == QLatin1String("en") ? 1 : 3;
}

bool isDeveloperFolder(const QString& programFolder)
{
    return programFolder.contains(QLatin1String("SOURCE"), Qt::CaseInsensitive);
}

QString shortenProjectPath(const QString& path, QChar separator)
{
    QString s = path;
    if (s.size() <= 20)
        return s;
    qsizetype k = 2; // 1-based position where the next cut starts
    while (s.size() > 20) {
        s = s.mid(k - 1);
        // Searching from index 2 skips the separator that s begins with after a cut; finding that
        // one again would cut nothing and loop forever. "/home/anna/projects/bridge" (26) shrinks
        // to 25, 21 and then 16 characters, giving " ... /projects/bridge".
        const qsizetype next = s.indexOf(separator, 2); // from position 3 on
        if (next < 0)
            break; // no further separator: the rest stays as it is
        k = next + 1;
    }
    return QStringLiteral(" ... ") + s;
}

PanelText datasetStatus(const std::vector<std::pair<QString, QString>>& activeSets)
{
    if (activeSets.empty())
        return {QStringLiteral("-"), QString()};
    if (activeSets.size() == 1)
        return {activeSets.front().first, activeSets.front().second};
    QStringList all;
    for (const auto& s : activeSets)
        all << s.first;
    // Sets A and B give the text "A,..." and the tip "A, B"; the second strings are used only for
    // a single set.
    return {activeSets.front().first + QStringLiteral(",..."), all.join(QStringLiteral(", "))};
}

float sizeInMB(std::uintmax_t bytes)
{
    // A MB is a million bytes here: 12345678 gives 12.3.
    return static_cast<float>(vb::Round(static_cast<double>(bytes) / 1e6, 1));
}

float compactSaving(float oldMB, float newMB)
{
    const double diff = (static_cast<double>(oldMB) - static_cast<double>(newMB)) * 100.0;
    // From 12 MB to 9 MB gives 25; a file that grew gives a negative saving.
    return static_cast<float>(vb::Round(vb::divide(diff, static_cast<double>(oldMB)), 1));
}

QString shortenDeveloperText(const QString& text)
{
    if (text.size() <= 50)
        return text;
    const qsizetype comma = text.indexOf(QLatin1Char(','), 49);
    if (comma < 0)
        return text;
    return text.left(comma + 1) + QStringLiteral(" ...");
}

EvaluateOffer evaluateOffer(int activeSets, bool boneu)
{
    if (activeSets != 1)
        return {};
    return {true, !boneu, true};
}

} // namespace shell::core
