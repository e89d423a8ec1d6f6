/*
 * Translates characters of the Windows code page and of the Symbol font to Unicode through
 * constant tables, keeping no state between calls. A caller asks isSymbolFace about the face name
 * first and passes the text through symbolToUnicode only when it says yes. Each input character
 * gives exactly one output character, so positions in the text stay valid.
 */
#include "platform/surface/charmap.h"

#include "platform/vb/rterror.h"

namespace surface {

QChar ansiChar(int code)
{
    // Checked before the table is indexed or the code is narrowed to 16 bits.
    if (code < 0 || code > 255)
        vb::raise(vb::err::InvalidCall);
    // Windows-1252 differs from Latin-1 only in 0x80..0x9F.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // 0x80 reads entry 0, the euro sign, and 0x9F reads entry 31. Codes without a character in the
    // code page, such as 0x81, map to themselves.
    if (code >= 0x80 && code <= 0x9F)
        return QChar(high[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

bool isSymbolFace(const QString& face)
{
    // The whole name must match; a longer name that merely contains the word does not count.
    return face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString symbolToUnicode(const QString& text)
{
    // The Symbol font's letters in the order A..Z and a..z.
    static const char16_t upper[26] = {
        0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1,
        0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4,
        0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396,
    };
    // Both tables are indexed by distance from the first letter and follow the Latin order, not
    // the Greek: c is entry 2 and gives chi, 0x03C7. A few places hold variant forms, such as
    // 0x03D5 for j.
    static const char16_t lower[26] = {
        0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5,
        0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4,
        0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    };
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            out += QChar(upper[c - u'A']);
        else if (c >= u'a' && c <= u'z')
            out += QChar(lower[c - u'a']);
        else {
            // The signs are compared by their code in the font, which for these values equals the
            // Unicode value of the incoming character.
            switch (c) {
            case 0x22: out += QChar(0x2200); break; // for all
            case 0x24: out += QChar(0x2203); break; // exists
            case 0x2A: out += QChar(0x2217); break; // asterisk operator
            case 0x2D: out += QChar(0x2212); break; // minus
            case 0x40: out += QChar(0x2245); break; // approximately equal
            case 0x5E: out += QChar(0x22A5); break; // perpendicular
            case 0xA3: out += QChar(0x2264); break; // less or equal
            case 0xA5: out += QChar(0x221E); break; // infinity
            // The codes 0xAB to 0xAF are arrows: left-right, left, up, right, down.
            case 0xAB: out += QChar(0x2194); break;
            case 0xAC: out += QChar(0x2190); break;
            case 0xAD: out += QChar(0x2191); break;
            case 0xAE: out += QChar(0x2192); break;
            case 0xAF: out += QChar(0x2193); break;
            case 0xB3: out += QChar(0x2265); break; // greater or equal
            case 0xB4: out += QChar(0x00D7); break; // times
            case 0xB6: out += QChar(0x2202); break; // partial
            case 0xB7: out += QChar(0x2022); break; // bullet
            case 0xB8: out += QChar(0x00F7); break; // divide
            case 0xB9: out += QChar(0x2260); break; // not equal
            case 0xBA: out += QChar(0x2261); break; // identical
            case 0xBB: out += QChar(0x2248); break; // almost equal
            case 0xD6: out += QChar(0x221A); break; // square root
            case 0xE5: out += QChar(0x2211); break; // sum
            case 0xF2: out += QChar(0x222B); break; // integral
            default: out += ch; break;
            }
        }
    }
    return out;
}

} // namespace surface
