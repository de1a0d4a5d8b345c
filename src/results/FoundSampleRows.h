#pragma once

#include "platform/controls/ListRows.h"

#include <QString>
#include <memory>
#include <vector>

class SampleListing;

// The found-results list as it shows its rows: per listed sample its cup, the kind's six texts
// and (hidden) its key, in the order the samples were listed. The samples stay as the record
// object's listing keeps them, and each text is written when the list draws or reads it, by the
// function that writes it wherever it is shown; so a search that finds thousands of samples
// makes no text of its own per sample.
class FoundSampleRows final : public ListRows
{
public:
    // The columns a row has: the cup, six texts, the key.
    static constexpr int Columns = 8;
    static constexpr int KeyColumn = Columns - 1;

    // The samples of `listing`, of the kind `lKind` (ReviewKind); `sTest` the text of the test
    // column of the kinds that have one.
    FoundSampleRows(qint32 lKind, std::shared_ptr<const SampleListing> listing, QString sTest);

    // Lists the sample of a row of the listing after those listed before.
    void append(qint32 listingRow);
    // Lists every sample of the listing, in its order.
    void appendAll();

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;
    std::optional<QStringView> TextView(qint32 row, int column) const override;

    // What a column of a kind shows.
    struct Source
    {
        enum What { Empty, Cup, ListedText, ListedNumber, Test } what = Empty;
        qint32 lField = 0;
        // How a listed number is written.
        QString (*write)(qint32 lNumber) = nullptr;
    };

private:
    qint32 listingRow(qint32 row) const;

    const Source *m_sources;
    std::shared_ptr<const SampleListing> m_listing;
    QString m_sTest;
    // The listing's rows listed; every one of them, in order, when m_bAll.
    std::vector<qint32> m_rows;
    bool m_bAll = false;
    // The cups' texts as the rows were asked for them, by cup (every cup there can be has its
    // place, so a text kept here stays where it is).
    mutable std::vector<QString> m_cupTexts;
};
