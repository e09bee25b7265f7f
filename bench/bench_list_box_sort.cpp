// Sorting a shown list box by a column, up and down, with a row selected and a hidden cell in every
// row (as the sound and song lists are). Prints the time per sort and per row; the goal is a cost
// per row that stays about the same from 128 to 16384 rows (sorting itself adds only its log factor).
#include "platform/ListBox.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    for (const int rows : {128, 1024, 4096, 16384}) {
        Platform::List_Box list;
        list.Set_Column_Count(2);
        for (int r = 0; r < rows; ++r)
            list.Add_Row({QString::number(r * 7919 % rows), QStringLiteral("Sound"), QStringLiteral("kept")});
        list.resize(300, 400);
        list.show();
        list.Set_List_Index(rows / 2);
        QCoreApplication::processEvents();
        list.Set_Sorted_Column(0);
        constexpr int Sorts = 4;
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < Sorts; ++k) {
            list.Set_Column_Sort_Direction(0, k % 2 ? -1 : 1);
            list.Sort();
        }
        const double ms = double(t.nsecsElapsed()) / 1e6 / Sorts;
        std::printf("%6d rows  %9.2f ms per sort  %6.2f us per row\n", rows, ms, ms * 1000 / rows);
    }
    return 0;
}
