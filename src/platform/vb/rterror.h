#pragma once
// Run-time errors carry the original runtime's numbers and German descriptions; those of files
// and folders, which name what the system refused, follow the language of the boxes.
#include <QString>
#include <exception>
#include <string>

namespace vb {

// The one home of every error number the program raises or compares; the database layer
// and the grid name theirs in their own err namespaces from these.
namespace err {
constexpr int NoNumber = 0;          // an error box with neither number nor description
constexpr int InvalidCall = 5;       // "Unzulässiger Prozeduraufruf oder unzulässiges Argument"
constexpr int Overflow = 6;          // "Überlauf"
constexpr int OutOfMemory = 7;
constexpr int Subscript = 9;         // "Index außerhalb des gültigen Bereichs"
constexpr int DivisionByZero = 11;   // "Division durch Null"
constexpr int TypeMismatch = 13;     // "Typen unverträglich"
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;         // a read or write of the device failed
constexpr int FileExists = 58;
constexpr int PermissionDenied = 70;
constexpr int DiskFull = 61;
constexpr int PastEndOfFile = 62;    // "Einlesen hinter Dateiende"
constexpr int PathFileAccess = 75;   // "Fehler beim Zugriff auf Pfad/Datei"
constexpr int PathNotFound = 76;
constexpr int ObjectVariable = 91;
constexpr int InvalidNull = 94;      // "Unzulässige Verwendung von Null"
constexpr int InvalidProperty = 380;
constexpr int InvalidPropertyIndex = 381; // "Unzulässiger Index für Eigenschaftenfeld"
constexpr int ReadOnlyProperty = 383;     // "Die Eigenschaft 'Text' ist schreibgeschützt"
constexpr int ObjectRequired = 424;
constexpr int CannotCreateObject = 429;
constexpr int NoSuchMember = 438;
constexpr int PrinterError = 482;
constexpr int DialogCancelled = 32755; // a common dialog left with Cancel
constexpr int Database = 3000;       // errors reported by the database layer
constexpr int NoCurrentRecord = 3021; // BOF or EOF, or the row was deleted
constexpr int DuplicateKey = 3022;    // a second row of one key
constexpr int NotUpdatable = 3251;
constexpr int ItemNotFound = 3265;    // no field of that name in the recordset
constexpr int ClosedObject = 3704;
constexpr int InvalidRow = 30009;     // the grid's
constexpr int InvalidCol = 30010;
constexpr int CannotRemoveLastRow = 30015;
}

// How far an error reaches. Step: the runtime's rule, OK goes on with the next step. Work:
// nothing more of the work it met can be done soundly (a picture whose settings put its
// coordinates where no page can hold them); it passes the procedures in between without a
// box to the one that owns the work (ErrorScope::ownsWork), which shows it once. Command: no
// later step of the command can succeed (a database another program holds locked); its box
// is shown once, and it leaves every procedure up to the command's end (command.h).
enum class Reach { Step, Work, Command };

class RtError : public std::exception {
public:
    RtError(int number, QString description);
    explicit RtError(int number); // description as the boxes show it (boxDescription)

    int number() const { return number_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

    Reach reach() const { return reach_; }
    bool endsCommand() const { return reach_ == Reach::Command; }
    // The same error with another reach.
    RtError reaching(Reach r) const
    {
        RtError e = *this;
        e.reach_ = r;
        return e;
    }

    // The runtime's German description of number.
    static QString standardDescription(int number);
    // The description of number as the program's boxes show it: the runtime's German one, but
    // for the errors of files and folders (53, 58, 61, 70, 75, 76) the English one in an
    // English run (messageLanguage() 1).
    static QString boxDescription(int number);

private:
    int number_;
    QString description_;
    std::string what_;
    Reach reach_ = Reach::Step;
};

// For a catch that turns an error into a result (false, a default): an error that ends
// the command is not a result, it goes on to the command's end.
inline void rethrowIfEnding(const RtError& e)
{
    if (e.endsCommand())
        throw e;
}

[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, const QString& description);

// The object behind an object variable; one that is Nothing raises 91, as using it did.
template <class Ptr>
auto& object(const Ptr& p)
{
    if (!p)
        raise(err::ObjectVariable);
    return *p;
}

} // namespace vb
