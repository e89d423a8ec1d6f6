#pragma once
// Number and date text follow one locale object, made once from the user's locale.
#include <QChar>
#include <QString>

namespace vb {

struct Locale {
    enum class DateOrder { DMY, MDY, YMD };
    QString name = QStringLiteral("de");   // ISO 639 language name
    QChar decimal = QLatin1Char(',');
    QChar group = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('.');
    DateOrder dateOrder = DateOrder::DMY;

    static Locale german();
    static Locale english();
    static Locale fromSystem(); // QLocale::system()
};

// The locale every conversion uses; tests replace it (see LocaleScope).
const Locale& currentLocale();
void setCurrentLocale(const Locale& l);

class LocaleScope {
public:
    explicit LocaleScope(const Locale& l) : saved_(currentLocale()) { setCurrentLocale(l); }
    ~LocaleScope() { setCurrentLocale(saved_); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
private:
    Locale saved_;
};

} // namespace vb
