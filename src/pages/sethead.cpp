/*
 * Copies a set's identity from E1, then its method and size from E2, into the caller's struct
 * through typed column reads.
 */
#include "pages/sethead.h"

#include "store/clsdaten.h"

namespace pages {

void readSetHead(store::clsDATEN& E1, store::clsDATEN& E2, SetHead& h)
{
    E1.DTVL(QStringLiteral("ID"), h.ID);
    E1.DTVT(QStringLiteral("KEN"), h.KEN);
    E1.DTVT(QStringLiteral("KOM"), h.KOM);
    E2.DTVI(QStringLiteral("BVERF"), h.BVERF);
    E2.DTVS(QStringLiteral("L"), h.L);
    E2.DTVS(QStringLiteral("B"), h.B);
}

} // namespace pages
