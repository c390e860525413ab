// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Month at a Glance: the coming 30 days for the home station, as a
// chart and a table, one row per UTC day (linkbudget/month_view.h). It
// follows the displayed day, the home station, the frequency and the home
// link parameters, looking once a second. One window at most.

#include <QTimer>
#include <QWidget>
#include <vector>

#include "linkbudget/month_view.h"

class QChartView;
class QTableWidget;

class Model;

class MonthWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int Days = 30;

    static MonthWindow* Open(Model& state, QWidget* owner);
    static MonthWindow* Current(const QWidget* owner);
    ~MonthWindow() override;

    const std::vector<MonthDay>& Rows() const { return Shown; }
    QTableWidget* Table() const { return TableView; }

public slots:
    void Refresh();

private:
    MonthWindow(Model& state, QWidget* owner);
    void Show(const std::vector<MonthDay>& rows);

    Model& State;
    QTimer RefreshTimer;
    QChartView* ChartView = nullptr;
    QTableWidget* TableView = nullptr;
    std::vector<MonthDay> Shown;
    QByteArray ShownBasis;
};
