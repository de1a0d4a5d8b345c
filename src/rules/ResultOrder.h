#pragma once

#include <QList>
#include <QSet>
#include <QtGlobal>

// The order in which a sample's results are listed, on the review screen and on paper alike:
// first every result that belongs to no ratio, in stored order; then, ratio by ratio in the
// ratios' order, its numerator and its denominator, each followed by the ratio itself. A result
// that two ratios share is listed with each.
class ResultOrder
{
public:
    struct Ratio
    {
        qint32 numerator = 0;
        qint32 denominator = 0;
    };

    // What is listed, one entry at a time: a result that stands alone, a ratio's member, or the
    // ratio (ratio is its index among the ratios given; -1 for a result alone).
    enum Role {
        Alone,
        Numerator,
        Denominator,
        RatioRow,
    };
    struct Entry
    {
        Role role;
        qint32 resultID; // 0 for the ratio's own entry
        qsizetype ratio;
    };

    // The sample's ratios in their order, by the result IDs of their members.
    explicit ResultOrder(const QList<Ratio> &ratios);

    // Whether the result is listed among the first, on its own.
    bool StandsAlone(qint32 lResultID) const;
    const QList<Ratio> &Ratios() const { return m_ratios; }

    // The whole listing of a sample whose results are stored in this order.
    QList<Entry> Listing(const QList<qint32> &stored) const;

private:
    QList<Ratio> m_ratios;
    QSet<qint32> m_members;
};
