#pragma once

#include "configuration/frmConfiguration.h"
#include "support/ScreenOperator.h"
#include "support/StoreFixture.h"

#include <QList>
#include <QString>

// A fresh database with the seeded catalogue, the real store, services and desktop components,
// and the settings screen shown. Tests press its buttons, type into its boxes and choose in its
// lists as an operator does, then read the controls, the message on view and the stored rows.
// A test fails when an error was reported that it did not expect.
class ConfigurationFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    frmConfiguration &OpenScreen();
    frmConfiguration &Screen() const { return *m_screen; }

    void Press(SSCommand &button);
    void TypeInto(TextBox &box, const QString &sText);
    void Replace(TextBox &box, const QString &sText);
    // Chooses the item with that text; false when the list has none.
    bool Choose(ComboBox &list, const QString &sItem);
    // Opens a page behind a code: presses its button, types the code and presses OK.
    void EnterPage(qint16 nPage, const QString &sCode);
    void ShowTest(ComboBox &list, const QString &sTest);

    // The message box on view, its text ("" for none), and pressing its OK.
    QString MessageText() const;
    void CloseMessage();

    // The numbers reported so far; the test then takes them as expected.
    QList<ReportedError> takeReported();

private:
    frmConfiguration *m_screen = nullptr;
    SessionErrorChannel m_errors;
};
