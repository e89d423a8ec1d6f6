#include "shell/storedresults.h"

#include "compute/clsBERECHNEN.h"
#include "compute/resultcheck.h"
#include "store/session.h"

namespace shell {

std::optional<StoredResults> checkStoredResults(const store::Session& session)
{
    // The set the result page would show: the accessors' active set.
    const int32_t id = session.activeSet();
    if (id == 0)
        return StoredResults::None;
    const compute::ResultSet stored = compute::readStoredResults(*session.cnnX, id);
    // A header without a single result row is what opening the Evaluate menu leaves for a
    // set that was never computed: its input need not even be complete.
    if (stored.headers == 0 || stored.A2_1.size() + stored.A2_2.size() + stored.A2_3.size() + stored.A3.size() == 0)
        return StoredResults::None;
    compute::InputSet in;
    if (!compute::readInput(session, in))
        return std::nullopt;
    return compute::checkResults(in, stored).empty() ? StoredResults::Current : StoredResults::NotCurrent;
}

QString storedResultsRefusal(int sprache, StoredResults verdict)
{
    const bool en = sprache == 1;
    switch (verdict) {
    case StoredResults::Current:
        break;
    case StoredResults::None:
        return en ? QStringLiteral("No stored results for the active input set; compute it first (Calculate First).")
                  : QStringLiteral("Für den aktiven Datensatz sind keine Ergebnisse gespeichert; bitte zuerst neu "
                                   "berechnen (Neuberechnen).");
    case StoredResults::NotCurrent:
        return en ? QStringLiteral("The stored results of the active input set are incomplete or out of date: they "
                                   "are not the results of its input as stored. Compute it first (Calculate First).")
                  : QStringLiteral("Die gespeicherten Ergebnisse des aktiven Datensatzes sind unvollständig oder "
                                   "veraltet: Sie sind nicht die Ergebnisse seiner gespeicherten Eingabe. Bitte "
                                   "zuerst neu berechnen (Neuberechnen).");
    }
    return QString();
}

} // namespace shell
