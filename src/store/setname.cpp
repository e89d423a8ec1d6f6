/*
 * Builds the name of an input set for messages. The plain form with the ID is made first, before
 * the database is touched, so that every failure has something to return.
 */
#include "store/setname.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace store {

QString setName(db::Connection& c, int32_t id, int sprache)
{
    const QString set = sprache == 1 ? QStringLiteral("input set") : QStringLiteral("Datensatz");
    const QString plain = set + QStringLiteral(" ID %1").arg(id);
    try {
        auto rs = c.openRecordset(QStringLiteral("SELECT [KEN] FROM [E1] WHERE [ID] = ? ORDER BY _rowid_"),
                                  {vb::Variant(id)});
        if (rs->eof() || rs->value(0).type() != vb::VarType::String)
            return plain;
        // A line of its own on a terminal: no line breaks, no control sequences.
        QString ken = rs->value(0).asString();
        // Works in place, character by character: a tab or line break becomes a space, an escape
        // character a question mark.
        for (QChar& ch : ken)
            if (ch.isSpace())
                ch = QLatin1Char(' ');
            else if (!ch.isPrint())
                ch = QLatin1Char('?');
        return set + QStringLiteral(" \"%1\" (ID %2)").arg(ken).arg(id);
    } catch (...) {
        return plain;
    }
}

} // namespace store
