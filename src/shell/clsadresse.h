#pragma once
// The maker record: nine read-only texts for the start screen and the about box.
// FIRMA1, FIRMA2 and PLZ follow the language code at every call (1 English,
// 3 German, any other code an empty text).
#include <QString>
#include <functional>

namespace shell {

class clsADRESSE {
public:
    // language: where the record reads the language code; by default the main window's.
    explicit clsADRESSE(std::function<int()> language = {});

    QString FIRMA1() const;
    QString FIRMA2() const;
    QString PLZ() const;
    QString STR() const;
    QString VORSITZ() const;
    QString TEL() const;
    QString FAX() const;
    QString EMAIL() const;
    QString URL() const;

private:
    QString byLanguage(const char* en, const char* de) const;
    std::function<int()> language_;
};

} // namespace shell
