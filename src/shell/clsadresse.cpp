/*
 * Supplies the maker's texts for display. Three of them pass an English and a German wording to
 * byLanguage, which finds the language anew at each call, so a change of language shows at the
 * next read; the others are the same in every language.
 */
#include "shell/clsadresse.h"

#include "shell/frmmain.h"

namespace shell {

clsADRESSE::clsADRESSE(std::function<int()> language) : language_(std::move(language)) {}

QString clsADRESSE::byLanguage(const char* en, const char* de) const
{
    int code = 0;
    // A function given to the constructor takes precedence, and the main window is then not asked.
    // With neither of them the code stays 0 and the text is empty.
    if (language_)
        code = language_();
    else if (frmMAIN* m = frmMAIN::instance())
        code = m->SPRACHE();
    if (code == 1)
        return QString::fromUtf8(en);
    if (code == 3)
        return QString::fromUtf8(de);
    return QString();
}

QString clsADRESSE::FIRMA1() const
{
    return byLanguage("TARNO Project", "Projekt TARNO");
}

QString clsADRESSE::FIRMA2() const
{
    return byLanguage("Open Structural Software Group", "Arbeitsgruppe Offene Statiksoftware");
}

QString clsADRESSE::PLZ() const
{
    return byLanguage("10115 Berlin, Germany", "10115 Berlin");
}

QString clsADRESSE::STR() const { return QStringLiteral("Musterstraße 1"); }
QString clsADRESSE::VORSITZ() const { return QStringLiteral("Dr.-Ing. N. N."); }
QString clsADRESSE::TEL() const { return QStringLiteral("+49 30 000000-0"); }
QString clsADRESSE::FAX() const { return QStringLiteral("+49 30 000000-9"); }
QString clsADRESSE::EMAIL() const { return QStringLiteral("tarno@example.org"); }
QString clsADRESSE::URL() const { return QStringLiteral("https://example.org/tarno"); }

} // namespace shell
