#pragma once

#include "platform/controls/Control.h"

class QLabel;

// A text on the form. With AutoSize the label takes the size of its caption after every
// change: with WordWrap it keeps its width and grows or shrinks in height to the wrapped text,
// without it grows in width to the longest line. Without AutoSize the text wraps at the width.
// Fitting needs the font's metrics, and the first metrics wait for the machine's fonts to be
// read: a label that is not on screen fits when it comes on screen or its size is asked for,
// so that a form can be built and shown before the fonts are there.
class Label : public Control
{
    Q_OBJECT

public:
    Label(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Label; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // vbLeftJustify, vbRightJustify or vbCenter.
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 alignment);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    // vbTransparent lets the form or picture behind show through.
    qint16 BackStyle() const { return m_backStyle; }
    void setBackStyle(qint16 backStyle);
    // 0 none, 1 a single line around the label.
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 borderStyle);
    // A label that shows a value among text boxes has its line of text in the middle of its
    // height and clear of its border, where the boxes beside it have theirs.
    bool ValueBox() const { return m_valueBox; }
    void setValueBox(bool valueBox);

protected:
    bool clicksOnRelease() const override { return true; }
    void applyColors() override;
    void fontChanged() override { fitToCaption(); }
    void geometryChanged() override { fitToCaption(); }
    void settleSize() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyText();
    void fitToCaption();
    void fit();
    int textFlags() const;

    QLabel *m_label;
    QString m_caption;
    qint16 m_alignment = vbLeftJustify;
    bool m_autoSize = false;
    // A fit is owed and not yet done.
    mutable bool m_fitOwed = false;
    bool m_wordWrap = false;
    qint16 m_backStyle = vbOpaque;
    qint16 m_borderStyle = 0;
    bool m_valueBox = false;
};
