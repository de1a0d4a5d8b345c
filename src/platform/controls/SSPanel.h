#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/ControlContainer.h"

// The 3-D panel: a caption placed by Alignment (ss constants) within an outer and an inner
// bevel (ssNoBevel, ssInsetBevel, ssRaisedBevel) of BevelWidth pixels, BorderWidth pixels
// apart. It holds controls like a frame. As a progress bar (FloodType not ssFloodNone) it fills
// FloodPercent (0 to 100) of its inside with FloodColor and, with FloodShowPct, shows the
// percent as text in place of the caption.
class SSPanel : public Control, public ControlContainer
{
    Q_OBJECT

public:
    SSPanel(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::SSPanel; }
    Form &ContainerForm() override { return Parent(); }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 alignment);
    qint16 BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(qint16 bevel);
    qint16 BevelInner() const { return m_bevelInner; }
    void setBevelInner(qint16 bevel);
    qint16 BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(qint16 width);
    qint16 BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(qint16 width);
    qint16 FloodType() const { return m_floodType; }
    void setFloodType(qint16 floodType);
    qint16 FloodPercent() const { return m_floodPercent; }
    void setFloodPercent(qint16 percent);
    bool FloodShowPct() const { return m_floodShowPct; }
    void setFloodShowPct(bool show);
    OleColor FloodColor() const { return m_floodColor; }
    void setFloodColor(OleColor color);
    // A panel of a row used as a choice: the chosen one inset on light yellow, the others raised
    // on the button face.
    void ShowChosen(bool chosen);
    // The text the panel shows now: the percent ("40%") or the caption.
    QString DisplayedText() const;

protected:
    bool clicksOnRelease() const override { return true; }
    void applyColors() override;

private:
    friend class PanelPainter;
    QWidget *childArea() override { return widget(); }
    static qint16 checkedBevel(qint16 bevel, const QString &property, const QString &name);
    static qint16 checkedWidth(qint16 width, const QString &property, const QString &name);

    QString m_caption;
    qint16 m_alignment = ssCenterMiddle;
    qint16 m_bevelOuter = ssRaisedBevel;
    qint16 m_bevelInner = ssNoBevel;
    qint16 m_bevelWidth = 1;
    qint16 m_borderWidth = 3;
    qint16 m_floodType = ssFloodNone;
    qint16 m_floodPercent = 0;
    bool m_floodShowPct = true;
    OleColor m_floodColor = vbBlue;
};
