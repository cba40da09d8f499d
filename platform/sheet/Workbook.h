#pragma once
// Workbooks written as .xlsx files. Numbers go in as numbers and user text
// always as text (a leading "=" never makes a formula); formulas only through
// writeFormula, with the cached result the program computed. Large sheets are
// written in constant memory.
#include "platform/sheet/CellAddress.h"

#include <QHash>
#include <QString>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace sheet {

enum class HAlign { General, Left, Center, Right, Fill, Justify, CenterAcross };
enum class VAlign { Bottom, Top, Center };

struct CellFormat {
    bool bold = false;
    bool italic = false;
    std::optional<uint32_t> colour;     // font colour, 0x00BBGGRR
    std::optional<uint32_t> fill;       // background colour, 0x00BBGGRR
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat;               // "##0.000#"; empty: General
    double fontSize = 0;                // 0: the default (11)
    QString fontName;                   // empty: the default
    bool border = false;                // thin border all round
    bool isDefault() const { return *this == CellFormat{}; }
    QString key() const;
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

class Workbook;

class Worksheet {
public:
    Worksheet(Workbook& book, lxw_worksheet* sheet, const QString& name, bool constantMemory);
    ~Worksheet();
    QString name() const { return name_; }

    void writeNumber(const QString& cell, double value, const CellFormat& format = {});
    void writeNumber(int row, int col, double value, const CellFormat& format = {});
    // Text as it stands, whatever it looks like.
    void writeText(const QString& cell, const QString& text, const CellFormat& format = {});
    void writeText(int row, int col, const QString& text, const CellFormat& format = {});
    // A value given as text, as the spreadsheet takes a typed value: a text that
    // reads as a number (blanks around it, thousands commas, a sign, an
    // exponent, a trailing %) becomes that number; "'" before a text keeps it
    // text; anything else, a leading "=" included, stays text.
    void writeValue(const QString& cell, const QString& text, const CellFormat& format = {});
    void writeValue(int row, int col, const QString& text, const CellFormat& format = {});
    // A formula the program built ("=(A6-A5)*1000"), with its computed result.
    void writeFormula(const QString& cell, const QString& formula, double result, const CellFormat& format = {});
    void writeFormula(const QString& cell, const QString& formula, const QString& result,
                      const CellFormat& format = {});
    void writeBlank(const QString& cell, const CellFormat& format);
    // Merges a range; its first cell gets the text (the spreadsheet keeps only
    // the upper-left value), the other cells are left blank in the format.
    void merge(const QString& range, const QString& text = {}, const CellFormat& format = {});

    // Widths in characters of the default font; columns as "A" or "B:O".
    void setColumnWidth(const QString& columns, double width);
    // The format of cells of the columns written without one (in a
    // constant-memory sheet, of rows still buffered or written later).
    void setColumnFormat(const QString& columns, const CellFormat& format);
    // Fits the columns to the longest value written into them so far
    // (merged cells left out).
    void autofit(const QString& columns);
    void setRowHeight(int row, double points);

    // Page set-up.
    void setPrintTitleRows(int firstRow, int lastRow);           // 0-based rows, repeated on every page
    void setPrintTitleRows(const QString& rows);                  // "3:4"
    void setHeader(const QString& left, const QString& centre, const QString& right);
    void setFooter(const QString& left, const QString& centre, const QString& right); // "&P/&N" codes
    void setCenterHorizontally(bool on = true);
    void setCenterVertically(bool on = true);
    void setPrintGridlines(bool on = true);
    void setLandscape(bool landscape = true);
    // Paper as numbered by the spreadsheet: 1 Letter, 9 A4, 8 A3 ...
    void setPaper(int paper);
    void setMargins(double left, double right, double top, double bottom); // inches
    void setFitToPages(int wide, int tall);
    void activate();

    // Buffered rows of a constant-memory sheet go out (called by save).
    void flushAll();

private:
    friend class Workbook;
    enum class Kind { Number, Text, Formula, Blank };
    struct Pending {
        int col;
        Kind kind;
        double number;
        QByteArray text;
        QByteArray result;
        lxw_format* format;
    };
    struct PendingMerge {
        Range range;
        QByteArray text;
        lxw_format* format;
    };
    void put(int row, Pending cell);
    void send(int row, const Pending& cell);
    void sendMerge(const PendingMerge& merge);
    void flushBelow(int row);
    void checkNotWritten(int row) const;
    void note(int col, int chars, bool bold);
    void noteNumber(int col, double value, const CellFormat& format);
    void checkError(int lxwError) const;
    double widest(int col) const;

    Workbook& book_;
    lxw_worksheet* sheet_;
    QString name_;
    bool constantMemory_;
    std::map<int, std::vector<Pending>> pending_;
    std::map<int, std::vector<PendingMerge>> pendingMerges_;
    int flushedBelow_ = 0; // rows below this one have gone out
    std::map<int, double> widest_; // characters per column of the texts
    struct Numbers {
        double largest = 0; // magnitude
        bool negative = false, bold = false;
        QString numberFormat;
    };
    std::map<int, Numbers> numbers_; // widths of numbers worked out when needed
    std::vector<Range> merged_;
};

class Workbook {
public:
    struct Options {
        bool constantMemory = false;
    };
    Workbook();
    explicit Workbook(Options options);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet ("Sheet1", "Sheet2" ... when no name is given); a name the
    // spreadsheet refuses raises vb::Error 1004.
    Worksheet& addWorksheet(const QString& name = {});
    Worksheet& worksheet(int index);
    int worksheetCount() const { return int(sheets_.size()); }

    void setTitle(const QString& title) { title_ = title; }
    void setSubject(const QString& subject) { subject_ = subject; }
    void setAuthor(const QString& author) { author_ = author; }

    // Writes the workbook to `path` (".xlsx" added when it has no extension).
    // An existing file is replaced only when the user agrees (asked through
    // the dialog service); false when declined. The workbook is finished
    // afterwards. A file that cannot be written raises vb::Error 70 (61 on a
    // full disk) naming the file and the cause; an earlier file stays as it was.
    bool saveAs(const QString& path);
    QString savedPath() const { return savedPath_; }

    lxw_format* format(const CellFormat& format);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    QHash<QString, lxw_format*> formats_;
    CellFormat lastFormat_;
    lxw_format* lastLxwFormat_ = nullptr;
    QString title_, subject_, author_;
    QString savedPath_;
    bool closed_ = false;
    bool constantMemory_;
};

// The workbook file of a project: the folder, the name and ".xlsx"
// ("EarthWork00-000TO02-540" gives EarthWork00-000TO02-540.xlsx).
QString workbookPath(const QString& projectFolder, const QString& name);

// Opens a saved file with the desktop's default program, in place of a
// running spreadsheet program, and tells the user at once where the file is
// saved (savedAsMessage): the desktop's opener is started on its own and
// nothing waits for it, however long it takes to find a program. When it
// cannot be started the same message says so (notOpenedMessage); nothing is
// said later. Nothing is launched without a display (tests); the message is
// shown all the same.
void openWithDesktop(const QString& path);
QString savedAsMessage(const QString& path);
QString notOpenedMessage(const QString& path);

// Hands `path` to the desktop, calling `failed` before it returns when no
// opener could be started; a later call is not heard.
// Tests put their own in place; the one before is returned.
using DesktopLauncher = std::function<void(const QString& path, std::function<void()> failed)>;
DesktopLauncher setDesktopLauncher(DesktopLauncher launcher);

// Reads a text as the spreadsheet reads a typed value (see writeValue).
std::optional<double> typedNumber(const QString& text);

} // namespace sheet
