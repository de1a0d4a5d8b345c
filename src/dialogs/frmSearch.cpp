/*
 * Builds the search-criteria dialog in code and collects what the operator types. The constructor
 * places every control and fixes the tab order. SetCaptions loads the form, and Form_Load then
 * clears the title and field captions and hides all fields and the test list. SetCaptions next
 * records the search type, and ShowFields reveals and captions the fields that SearchFieldTable
 * lists for that type. While the dialog is open, key presses are filtered per field, and a choice
 * in cboTests is copied into the hidden field it stands in for; Search or Cancel emits
 * SearchCriteria once and unloads the dialog.
 */
#include "dialogs/frmSearch.h"

#include "components/ComError.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/SearchFieldTable.h"
#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"

namespace {

// TypeName and TrailSeparator are used both for the trail that SetCaptions rethrows and for the
// one that Report builds.
const QString TypeName = QStringLiteral("frmSearch");
const QString TrailSeparator = QStringLiteral(" | ");

constexpr OleColor DialogBackColor = 0xC0FFC0;
constexpr OleColor TextColor = 0x800000;
// Field row i sits at FirstRowTop + RowPitch × i, for its label and its text box alike: row 3 is
// at 1200 + 720 × 3 = 3360 twips.
constexpr double FirstRowTop = 1200;
constexpr double RowPitch = 720;

// Numbers of texts fetched through DialogText when SetCaptions runs.
constexpr qint32 InstructionText = 630;
constexpr qint32 SearchText = 485;
constexpr qint32 CancelText = 102;

void SetBoldFont(StdFont &font, const char *sName, double dSize)
{
    font.setName(QString::fromLatin1(sName));
    font.setSize(dSize);
    font.setBold(true);
}

void SetCaptionLook(Label &label, qint16 nAlignment)
{
    label.setAlignment(nAlignment);
    label.setBackStyle(vbTransparent);
    label.setForeColor(TextColor);
}

} // namespace

// Each control array covers indexes 0 to FieldCount - 1, with one label and one text box for each
// possible field row.
frmSearch::frmSearch()
    : Form(QStringLiteral("frmSearch")), lblTitle(this, QStringLiteral("lblTitle")),
      lblSearchCriterias(this, QStringLiteral("lblSearchCriterias")),
      lblSearchField(this, QStringLiteral("lblSearchField"), 0, SearchFieldTable::FieldCount - 1),
      txtSearchField(this, QStringLiteral("txtSearchField"), 0, SearchFieldTable::FieldCount - 1),
      cboTests(this, QStringLiteral("cboTests")), SScmdSearch(this, QStringLiteral("SScmdSearch")),
      SScmdCancel(this, QStringLiteral("SScmdCancel")),
      imgListSearch(this, QStringLiteral("imgListSearch"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setWaitsForAnswer(true);
    setStartUpPosition(vbStartUpScreen);
    setBackColor(DialogBackColor);
    Move(0, 0, 6765, 8055);

    lblTitle.Move(120, 120, 6375, 375);
    SetBoldFont(lblTitle.Font(), "Times New Roman", 18);
    SetCaptionLook(lblTitle, vbCenter);
    lblSearchCriterias.Move(120, 720, 6375, 375);
    SetBoldFont(lblSearchCriterias.Font(), "Arial", 12);
    SetCaptionLook(lblSearchCriterias, vbCenter);

    for (Label &label : lblSearchField) {
        const double top = FirstRowTop + RowPitch * label.Index();
        label.Move(360, top, 3135, label.Index() == 0 ? 645 : 615);
        SetBoldFont(label.Font(), "Arial", 12);
        SetCaptionLook(label, vbRightJustify);
    }
    for (TextBox &field : txtSearchField) {
        field.Move(3600, FirstRowTop + RowPitch * field.Index(), 2775, 405);
        SetBoldFont(field.Font(), "Arial", 12);
    }
    // One handler serves every text box, and the array passes the box's index as the handler's
    // first argument.
    txtSearchField.Connect(&Control::KeyPress, this, &frmSearch::txtSearchField_KeyPress);

    cboTests.setStyle(vbComboDropdownList);
    cboTests.Move(0, 0, 975, 405);
    SetBoldFont(cboTests.Font(), "Arial", 12);
    // The list stays hidden until ShowFields finds a test-list field; ShowFields also moves it
    // onto that field's place, so its place here is only a starting point.
    cboTests.setVisible(false);
    connect(&cboTests, &Control::Click, this, &frmSearch::cboTests_Click);

    imgListSearch.Add(QStringLiteral("Search"), QStringLiteral("dialogs/search.png"));
    imgListSearch.Add(QStringLiteral("Cancel"), QStringLiteral("dialogs/cancel.png"));
    SScmdSearch.Move(780, 6480, 2415, 975);
    SScmdCancel.Move(3360, 6480, 2415, 975);
    connect(&SScmdSearch, &Control::Click, this, &frmSearch::SScmdSearch_Click);
    // Enter in a field runs the search with what was typed.
    SScmdSearch.setDefault(true);
    connect(&SScmdCancel, &Control::Click, this, &frmSearch::SScmdCancel_Click);
    // Escape anywhere in the dialog cancels it, as the window manager's close does.
    SScmdCancel.setCancel(true);
    setCloseAnswer(&SScmdCancel);

    // Search first; the cup number field comes last.
    qint16 tabIndex = 0;
    SScmdSearch.setTabIndex(tabIndex++);
    SScmdCancel.setTabIndex(tabIndex++);
    // Fields 1 onward take the indexes after the two buttons, in order, and field 0 is given the
    // last index of all.
    for (qint16 index = 1; index < SearchFieldTable::FieldCount; ++index)
        txtSearchField[index].setTabIndex(tabIndex++);
    txtSearchField[0].setTabIndex(tabIndex);
}

void frmSearch::Form_Load()
{
    try {
        // The pictures are taken by position, in the order the constructor added them: Search
        // first, then Cancel.
        SScmdSearch.setPicture(imgListSearch.Picture(1));
        SScmdCancel.setPicture(imgListSearch.Picture(2));
        lblTitle.setCaption(QString());
        for (Label &label : lblSearchField) {
            label.setCaption(QString());
            // Every text box is hidden here, and only ShowFields makes the boxes of the chosen
            // type visible again, so a field that is not part of the type stays hidden.
            txtSearchField[label.Index()].setVisible(false);
        }
        cboTests.setVisible(false);
        SetFontCharset(*this);
    } catch (const ComError &error) {
        Report(error, "Form_Load");
        Unload();
    }
}

void frmSearch::SetCaptions(qint32 enSearchType)
{
    try {
        // Load comes first so that Form_Load has already cleared and hidden everything before this
        // type's captions and fields are set. m_enSearchType must be stored before ShowFields
        // runs, because ShowFields reads it.
        Load();
        lblSearchCriterias.setCaption(DialogText(InstructionText));
        SScmdSearch.setCaption(DialogText(SearchText));
        SScmdCancel.setCaption(DialogText(CancelText));
        m_enSearchType = enSearchType;
        ShowFields();
    } catch (const ComError &error) {
        // The error is passed on to the caller rather than reported here, with this type and
        // procedure added to its trail and its description emptied.
        throw error.withTrail(TypeName, QStringLiteral("SetCaptions"), TrailSeparator)
            .withDescription(QString());
    }
}

void frmSearch::ShowFields()
{
    const SearchFieldTable::SearchType *type = SearchFieldTable::TypeOf(m_enSearchType);
    // An unknown type leaves the title empty and every field hidden.
    if (!type)
        return;
    lblTitle.setCaption(DialogText(type->lTitle));
    for (const SearchFieldTable::Field &spec : type->fields) {
        lblSearchField[spec.nIndex].setCaption(DialogText(spec.lCaption));
        TextBox &field = txtSearchField[spec.nIndex];
        // A test-list field is never shown itself: the list takes its place and tab index.
        // cboTests_Click copies the choice into the hidden box, so SScmdSearch_Click still sends
        // the value in that field's slot.
        if (spec.bTestList) {
            cboTests.Move(field.Left(), field.Top());
            cboTests.setVisible(true);
            // Tab reaches the list in its row, beside the hidden field it stands for.
            cboTests.setTabIndex(field.TabIndex());
            continue;
        }
        field.setVisible(true);
        // Without bMaxLength the box keeps whatever limit it had, and without a positive dWidth it
        // keeps the constructor's 2775 twips.
        if (spec.bMaxLength)
            field.setMaxLength(spec.nLength);
        if (spec.dWidth > 0)
            field.setWidth(spec.dWidth);
    }
}

void frmSearch::txtSearchField_KeyPress(qint16 Index, qint16 &KeyAscii)
{
    try {
        const SearchFieldTable::Field *spec = SearchFieldTable::FieldOf(m_enSearchType, Index);
        // A field with no spec for this type accepts every key.
        if (!spec)
            return;
        // A field without its own accepted keys passes an empty string, and ValidCharacter decides
        // what that allows, together with the current text and nLength.
        const QString sAllowed =
            spec->sAcceptedKeys ? QString::fromLatin1(spec->sAcceptedKeys) : QString();
        // Setting KeyAscii to 0 throws the key away before it reaches the box.
        if (!SearchFieldTable::ValidCharacter(sAllowed, KeyAscii, txtSearchField[Index].Text(),
                                              spec->nLength))
            KeyAscii = 0;
    } catch (const ComError &error) {
        // Errors are reported here and not passed on.
        Report(error, "txtSearchField_KeyPress");
    }
}

void frmSearch::cboTests_Click()
{
    try {
        using SearchFieldTable::TestListFieldOf;
        // Nothing happens when the type has no test-list field.
        if (const SearchFieldTable::Field *spec = TestListFieldOf(m_enSearchType))
            txtSearchField[spec->nIndex].setText(cboTests.Text());
    } catch (const ComError &error) {
        Report(error, "cboTests_Click");
    }
}

void frmSearch::SScmdSearch_Click()
{
    try {
        // All seven boxes are sent in index order, hidden ones included, so the slot a value lands
        // in is its field index.
        emit SearchCriteria(false, txtSearchField[0].Text(), txtSearchField[1].Text(),
                            txtSearchField[2].Text(), txtSearchField[3].Text(),
                            txtSearchField[4].Text(), txtSearchField[5].Text(),
                            txtSearchField[6].Text());
        // Unload follows the emit, so receivers still see a loaded dialog; if the emit fails with
        // a ComError, the dialog stays open and the error is reported.
        Unload();
    } catch (const ComError &error) {
        Report(error, "SScmdSearch_Click");
    }
}

void frmSearch::SScmdCancel_Click()
{
    try {
        // Cancel sends bCancel true with seven empty texts, whatever the boxes hold.
        emit SearchCriteria(true, QString(), QString(), QString(), QString(), QString(), QString(),
                            QString());
        Unload();
    } catch (const ComError &error) {
        Report(error, "SScmdCancel_Click");
    }
}

void frmSearch::Report(const ComError &error, const char *sProcedure)
{
    // The trail is the error's source with this type and the handler's name added, joined by " |
    // ", and the description is left empty.
    ReportError(
        error.number(),
        ScreenTrail(error.source(), TypeName, QString::fromLatin1(sProcedure), TrailSeparator),
        QString());
}
