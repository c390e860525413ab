// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizon profile drawn flat: azimuth 0-360 degrees across (N E S W N),
// elevation up, the points marked and joined as the planner joins them.

#include <QWidget>

#include "planner/horizon_mask.h"

class HorizonProfileView : public QWidget {
    Q_OBJECT

public:
    explicit HorizonProfileView(QWidget* parent = nullptr);

    // An empty profile draws the axes alone.
    void SetProfile(const HorizonMask& mask);
    const HorizonMask& Profile() const { return Mask; }

    QSize sizeHint() const override { return {520, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HorizonMask Mask;
};
