#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

// The progress screen of a file transfer to the instrument: a title line over a progress bar,
// kept above every other window.
class frmProgress final : public Form
{
    Q_OBJECT

public:
    frmProgress();

    qint16 BarValue() const;
    // Clamped to 0..100; handles the waiting window events, so the screen repaints and other
    // events are handled during a transfer.
    void setBarValue(qint16 nValue);
    void setShowValue(bool DoShow);
    void setTitleText(const QString &txtTitle);
    // Picture 1..4 of imgLstTitle.
    void setTitleImage(qint16 nImage);

    Label lblTitle;
    SSPanel pnlProgress;
    Image imgTitle;
    ImageList imgLstTitle;
    SSCommand SScmdOK;
    SSCommand SScmdCancel;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void SScmdOK_Click();
    void SScmdCancel_Click();
};
