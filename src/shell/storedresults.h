#pragma once
// Whether the stored results of the active input set may be shown: only when they are
// complete and are what computing its input as it is stored now gives. Results that a
// failed or never run computation left, or whose input was changed since (an edited set
// imported, another program), are refused with the reason.
#include <QString>
#include <optional>

namespace store {
struct Session;
}

namespace shell {

enum class StoredResults {
    Current,    // complete, and those of the input as stored
    None,       // no results stored for the set
    NotCurrent, // incomplete, or not those of the input as stored
};

// Reads the active input set's stored results and its input through the session and judges
// them (compute::checkResults). Nothing when the input cannot be read: its reading has said
// why in its box. Raises when the active set or its stored results cannot be read.
std::optional<StoredResults> checkStoredResults(const store::Session& session);

// The box text of results that are not shown, by the language code (1 English, else German).
QString storedResultsRefusal(int sprache, StoredResults verdict);

} // namespace shell
