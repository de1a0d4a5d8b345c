#pragma once

// The reference a list of the program's is measured beside, in the same run: a QTableView over a
// QStandardItemModel of as many rows of ten texts, filled item by item and painted, as a list of
// Qt's own shows rows it holds whole.

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace ReferenceTable {

inline constexpr int Columns = 10;

inline void FillAndShow(benchmark::State &state, int rows)
{
    QTableView view;
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto model = std::make_unique<QStandardItemModel>(rows, Columns);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < Columns; ++column)
                model->setItem(row, column,
                               new QStandardItem(QStringLiteral("%1-%2").arg(row).arg(column)));
        }
        view.setModel(model.get());
        view.viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        view.setModel(nullptr);
        model.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

} // namespace ReferenceTable
