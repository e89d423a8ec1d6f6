#pragma once
// Number and date text follow one locale object, made once from the user's locale.
#include <QChar>
#include <QString>

class QLocale;

namespace vb {

struct Locale {
    enum class DateOrder { DMY, MDY, YMD };
    QString name = QStringLiteral("de");   // ISO 639 language name
    QChar decimal = QLatin1Char(',');
    QChar group = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('.');
    DateOrder dateOrder = DateOrder::DMY;
    QChar timeSeparator = QLatin1Char(':');
    // The runtime's default texts of a date and of a time, as Format patterns.
    QString shortDate = QStringLiteral("dd/mm/yyyy");
    QString longTime = QStringLiteral("hh:nn:ss");

    static Locale german();
    static Locale english();
    static Locale fromSystem(); // QLocale::system(); the C locale counts as English
    static Locale fromQLocale(const QLocale& q);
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
