// The layout of TOpBox: every control at its place, with its text, font, colours and tab order.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "bench/digit_spinner.h"
#include "bench/op_box.h"
#include "bench/runner.h"

namespace zorvan {
namespace {

// The window is laid out for 96 pixels per inch; sizes are pixels.
constexpr int kDefaultFontHeight = 11;
constexpr int kDisplayFontHeight = 12;
constexpr int kFooterHeight = 17;
constexpr int kItemSlack = 4;       // the cursor and item margins beside a line of text
constexpr int kListItemSlack = 12;  // an item's text margins and focus frame in the list
constexpr int kMemoFrame = 2;       // the widest frame a style draws around a memo or a list
constexpr int kLabelGap = 2;        // kept free between a label and the control beside it

// Memo1's thirteen lines; the blanks at the ends of lines belong to them.
constexpr const char* kMemo1Lines[] = {
    "This is an investigaton of algorithms to manipulate  large ",
    "floating point numbers.   ",
    "",
    "Internally,  additions and subtractions shift number to align ",
    "virtual decimal points and the use \"big integer\" arithmetic to ",
    "perform the  operation.",
    "",
    "Multiplications simply multiply the numbers as if they were big ",
    "integers and then add the exponent values.",
    "",
    "Divide makes successive  guesses for quotient and compares ",
    "quotient X divisor to the input dividend. until the difference is ",
    "less than the number of significant digits to be displayed .   ",
};

constexpr char kFooterText[] =
    "Zorvan - decimal floating point of unlimited precision.  Click here for the Zorvan help page.";

// The families set by TOpBox::SetFontFamilies; empty: the usual ones below.
QStringList& ChosenFamilies() {
    static QStringList families;
    return families;
}

// "MS Sans Serif" where present, else a close sans-serif; condensed faces come before wide ones
// so that texts keep to the widths of the layout.
QFont SansSerifFont(int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies(TOpBox::FontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont ArialFont(int pixelHeight) {
    QFont font;
    font.setFamilies(!ChosenFamilies().isEmpty()
                         ? ChosenFamilies()
                         : QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed"),
                                       QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

// Letter spacing in percent of the face's own advances, and the tightest we go; then the width
// of the letters themselves (a condensed face where one is at hand, else the face drawn
// narrower), and the narrowest we go.
constexpr int kFullSpacing = 100;
constexpr int kTightestSpacing = 85;
constexpr int kFullStretch = 100;
constexpr int kNarrowestStretch = 50;

// `font` at its pixel height, its letters set closer and then narrower where needed until every
// text fits `available` pixels. The layout's widths were made for a narrower face than the
// fallbacks; with that face nothing changes.
QFont FitToWidth(QFont font, const QStringList& texts, int available) {
    const auto fits = [&texts, available](const QFont& f) {
        const QFontMetrics metrics(f);
        return std::all_of(texts.begin(), texts.end(),
                           [&](const QString& text) { return metrics.horizontalAdvance(text) <= available; });
    };
    if (fits(font)) return font;
    for (int spacing = kFullSpacing - 1; spacing >= kTightestSpacing; --spacing) {
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
        if (fits(font)) return font;
    }
    for (int stretch = kFullStretch - 1; stretch >= kNarrowestStretch; --stretch) {
        font.setStretch(stretch);
        if (fits(font)) return font;
    }
    return font;
}

// The room a push button leaves for its text.
int ButtonTextRoom(const QPushButton* button) {
    const QStyle* style = button->style();
    return button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) -
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

template <class Control>
Control* Make(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A label that sizes itself to its text, placed by its top-left corner.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int left, int top,
                  const QFont* font = nullptr) {
    auto* label = Make<QLabel>(parent, name);
    if (font != nullptr) label->setFont(*font);
    label->setText(QString::fromLatin1(text));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A display field: bold, white, one line high, as wide as its text within its room.
TReadoutField* MakeDisplayField(QWidget* parent, const char* name, int left, int top) {
    auto* field = Make<TReadoutField>(parent, name);
    field->setFont(SansSerifFont(kDisplayFontHeight, true));
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, Qt::white);
    field->setPalette(palette);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    field->move(left, top);
    TOpBox::SetDisplayText(field, QStringLiteral("xxx"));
    return field;
}

QPlainTextEdit* MakeResultMemo(QWidget* parent, const char* name, int left, int top) {
    auto* memo = Make<QPlainTextEdit>(parent, name);
    memo->setGeometry(left, top, 402, 65);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Long numbers break at any digit, so that the lines are full.
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
    memo->setTabChangesFocus(true);
    InstallCopyActions(memo);
    return memo;
}

}  // namespace

void TOpBox::SetDisplayText(TReadoutField* field, const QString& text) { field->SetFieldText(text); }

void TOpBox::SetFontFamilies(const QStringList& families) { ChosenFamilies() = families; }

QStringList TOpBox::FontFamilies() {
    if (!ChosenFamilies().isEmpty()) return ChosenFamilies();
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans Condensed"),
            QStringLiteral("DejaVu Sans")};
}

void TOpBox::CreateControls() {
    setObjectName(QStringLiteral("OpBox"));
    setWindowTitle(QStringLiteral("Zorvan (Version 2.0)"));
    resize(kOuterSize);
    setFont(SansSerifFont(kDefaultFontHeight, false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));  // the button face
    setPalette(palette);
    setAutoFillBackground(true);

    const QFont heading = SansSerifFont(16, true);
    const QFont regular16 = SansSerifFont(16, false);

    Label7 = MakeLabel(this, "Label7", "X", 8, 24, &heading);
    Edit1 = Make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(24, 24, 433, 24);
    Edit1->setMaxLength(std::numeric_limits<int>::max());  // operands of any length
    Edit1->setText(QStringLiteral("4.91234567891e-5"));
    Label1 = MakeLabel(this, "Label1", "Normal", 24, 48);
    N1NormLbl = MakeDisplayField(this, "N1NormLbl", 80, 48);
    Label2 = MakeLabel(this, "Label2", "Scientific", 24, 64);
    N1SciLbl = MakeDisplayField(this, "N1SciLbl", 80, 64);

    Label8 = MakeLabel(this, "Label8", "Y", 8, 112, &heading);
    Edit2 = Make<QLineEdit>(this, "Edit2");
    Edit2->setGeometry(24, 112, 433, 24);
    Edit2->setMaxLength(std::numeric_limits<int>::max());
    Edit2->setText(QStringLiteral("41"));
    Label3 = MakeLabel(this, "Label3", "Normal", 24, 136);
    N2NormLbl = MakeDisplayField(this, "N2NormLbl", 88, 136);
    Label4 = MakeLabel(this, "Label4", "Scientific", 24, 160);
    N2SciLbl = MakeDisplayField(this, "N2SciLbl", 88, 160);

    TestBtn = Make<QPushButton>(this, "TestBtn");
    TestBtn->setGeometry(16, 208, 89, 25);
    TestBtn->setText(QStringLiteral("Do it"));
    StopBtn = Make<QPushButton>(this, "StopBtn");
    StopBtn->setGeometry(16, 216, 89, 25);
    StopBtn->setText(QStringLiteral("Stop"));
    StopBtn->setFont(SansSerifFont(12, true));
    StopBtn->hide();

    Label9 = Make<QLabel>(this, "Label9");
    Label9->setFont(FitToWidth(regular16, {QStringLiteral("Max digits to display")}, 145 - kItemSlack));
    Label9->setText(QStringLiteral("Max digits to display"));
    Label9->setWordWrap(true);
    Label9->setGeometry(187, 216, 145, 25);
    Maxdigits = Make<TDigitSpinner>(this, "Maxdigits");
    Maxdigits->setFont(regular16);
    Maxdigits->setGeometry(336, 216, 57, 35);
    Maxdigits->SetLimits(kMinDigits, kMaxDigits);
    Maxdigits->SetIncrement(1);
    Maxdigits->SetValue(kStartDigits);

    Result = MakeLabel(this, "Result", "Result", 16, 264, &heading);
    Label5 = MakeLabel(this, "Label5", "Normal", 16, 288);
    ResultN = MakeResultMemo(this, "ResultN", 56, 288);
    Label6 = MakeLabel(this, "Label6", "Scientific", 8, 360);
    ResultS = MakeResultMemo(this, "ResultS", 56, 360);
    MoveBtn = Make<QPushButton>(this, "MoveBtn");
    MoveBtn->setGeometry(56, 440, 105, 25);
    MoveBtn->setText(QStringLiteral("Move result to X"));
    MoveBtn->setEnabled(false);
    const QFont arial = ArialFont(15);
    AllocLbl = MakeLabel(this, "AllocLbl", "Allocated memory:", 59, 566, &arial);

    Label10 = MakeLabel(this, "Label10", "Operation", 488, 24, &heading);
    OpList = Make<QListWidget>(this, "OpList");
    OpList->setGeometry(480, 48, 329, 273);
    OpList->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList rows;
    for (std::string_view row : OpListTexts)
        rows << QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size()));
    const int scrollBar = OpList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, OpList);
    OpList->setFont(
        FitToWidth(SansSerifFont(15, true), rows, 329 - 2 * kMemoFrame - scrollBar - kListItemSlack));
    OpList->addItems(rows);
    OpList->setCurrentRow(-1);

    Memo1 = Make<QPlainTextEdit>(this, "Memo1");
    Memo1->setGeometry(488, 336, 319, 193);
    Memo1->setTabChangesFocus(true);
    QStringList lines;
    for (const char* line : kMemo1Lines) lines << QString::fromLatin1(line);
    const int memoText = 319 - 2 * kMemoFrame - 2 * static_cast<int>(Memo1->document()->documentMargin());
    Memo1->setFont(FitToWidth(font(), lines, memoText - kItemSlack));
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, QColor(255, 255, 221));
    Memo1->setPalette(memoPalette);

    StaticText1 = Make<TLinkLabel>(this, "StaticText1");
    QFont link = SansSerifFont(12, false);
    link.setUnderline(true);
    StaticText1->setFont(link);
    StaticText1->setText(QString::fromLatin1(kFooterText));
    StaticText1->setAlignment(Qt::AlignCenter);
    QPalette linkPalette = StaticText1->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    StaticText1->setPalette(linkPalette);
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->setGeometry(0, height() - kFooterHeight, width(), kFooterHeight);

    for (QWidget* control : std::initializer_list<QWidget*>{ResultN, ResultS, OpList, Memo1})
        framed_.emplace_back(control, control->size());
    FitFramesToScale();

    FitTextsToTheirRoom();
    for (QLabel* label : findChildren<QLabel*>()) label->setFocusPolicy(Qt::NoFocus);
    // A display field takes the focus by a click only (for Ctrl+C), never by Tab.
    for (TReadoutField* field : DisplayFields()) {
        field->setFocusPolicy(Qt::ClickFocus);
        InstallCopyActions(field);
    }
    SetTabOrder();
}

void TOpBox::FitTextsToTheirRoom() {
    // A label beside a control ends before it, whatever face the fonts fell back to.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<TReadoutField*>(label) != nullptr || label == Label9 || label == StaticText1)
            continue;
        const int room = RightLimitOf(label, label->height()) - label->x() - kLabelGap;
        label->setFont(FitToWidth(label->font(), {label->text()}, room));
        label->adjustSize();
    }
    for (QPushButton* button : {TestBtn, StopBtn, MoveBtn})
        button->setFont(FitToWidth(button->font(), {button->text()}, ButtonTextRoom(button)));
}

namespace {

// The length from `start` at least `length` pixels of the layout whose last pixel, at `scale`
// device pixels to one of the layout, starts on a whole device pixel; `length` when none does
// within kMostExtra. A scroll area's frame draws its right and bottom lines on that last pixel,
// rounded down to a device pixel, while its scroll bar covers device pixels rounded outwards:
// at 1.5 a line starting half-way through a device pixel is covered by the scroll bar.
int WholePixelLength(int start, int length, qreal scale) {
    constexpr int kMostExtra = 4;  // quarter steps of the scale (1.25, 1.75) need up to 3
    // A device position here is below 10^4 and one product of doubles off by half an ulp, under
    // 10^-12: far within the tolerance, and a position off a whole pixel is off by 1/4 or more.
    constexpr qreal kTolerance = 1e-6;
    for (int extra = 0; extra <= kMostExtra; ++extra) {
        const qreal lastPixel = (start + length + extra - 1) * scale;
        if (std::abs(lastPixel - std::round(lastPixel)) < kTolerance) return length + extra;
    }
    return length;
}

}  // namespace

void TOpBox::FitFramesToScale() {
    const qreal scale = devicePixelRatioF();
    for (const auto& [control, size] : framed_)
        control->resize(WholePixelLength(control->x(), size.width(), scale),
                        WholePixelLength(control->y(), size.height(), scale));
}

void TOpBox::SetTabOrder() {
    QWidget* const order[] = {Edit1,   Edit2,  TestBtn, Maxdigits, Memo1,
                              StopBtn, OpList, ResultN, ResultS,   MoveBtn};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void TOpBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The footer link alone follows the window: along the bottom edge, across the whole width;
    // in a window too low for it, below the lowest control, cut off by the window's edge
    // rather than drawn over the controls.
    if (StaticText1 != nullptr) {
        int lowest = 0;  // one past the lowest row of the other controls
        for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != StaticText1) lowest = std::max(lowest, control->geometry().bottom() + 1);
        StaticText1->setGeometry(0, std::max(height() - kFooterHeight, lowest), width(), kFooterHeight);
    }
    // The display fields end before the window's edge.
    if (N2SciLbl != nullptr) {
        for (TReadoutField* field : DisplayFields()) field->FitWidth();
    }
}

}  // namespace zorvan
