// SPDX-License-Identifier: GPL-3.0-or-later
// The visibility rule at its edges (elevation exactly 0, azimuth exactly 0)
// as the user meets it: the Mutual panel's text and colour, and the mutual
// Doppler the station control would send the radio, which must be the
// figure the panel shows and nothing when the panel is blank.

#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "app/styles.h"
#include "control/control_target.h"
#include "model/model.h"
#include "platform/time64.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

// 2025-03-01 09:05:30 UTC, mid-minute: the step computes no rise or set.
constexpr __time64_t MidMinute = 1740819930;
constexpr double HomeDopplerHz = 1200.0, DxDopplerHz = -400.0;

QString Hz(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%7.0f Hz", v);
    return QString::fromLatin1(buffer);
}

}  // namespace

class TestVisibilityEdges : public QObject {
    Q_OBJECT

private slots:
    void mutualDopplerShownAndSent_data()
    {
        QTest::addColumn<double>("homeAz");
        QTest::addColumn<double>("homeEl");
        QTest::addColumn<double>("dxAz");
        QTest::addColumn<double>("dxEl");
        QTest::addColumn<bool>("mutual");
        QTest::newRow("both well up") << 150.0 << 20.0 << 210.0 << 35.0 << true;
        QTest::newRow("home on the horizon") << 150.0 << 0.0 << 210.0 << 35.0 << false;
        QTest::newRow("dx on the horizon") << 150.0 << 20.0 << 210.0 << 0.0 << false;
        QTest::newRow("dx a hair above") << 150.0 << 20.0 << 210.0 << 1e-9 << true;
        QTest::newRow("home due north") << 0.0 << 20.0 << 210.0 << 35.0 << false;
        QTest::newRow("dx due north") << 150.0 << 20.0 << 0.0 << 35.0 << false;
        QTest::newRow("dx due north on the horizon") << 150.0 << 20.0 << 0.0 << 0.0 << false;
        QTest::newRow("dx just east of north") << 150.0 << 20.0 << 1e-9 << 35.0 << true;
        QTest::newRow("dx just below") << 150.0 << 20.0 << 359.0 << -1e-9 << false;
    }
    void mutualDopplerShownAndSent()
    {
        QFETCH(double, homeAz);
        QFETCH(double, homeEl);
        QFETCH(double, dxAz);
        QFETCH(double, dxEl);
        QFETCH(bool, mutual);
        auto w = fixture::StartWindow();
        Model& state = w->State;
        QPushButton* mutualDoppler = testsupport::FormChild<QPushButton>(*w, "MutualDoppler");
        state.HomeData.TrackingSource = SourceIndex(SourceId::UserAzEl);
        CopyField(state.DxData.Grid, GridBytes, "PM95vq");
        state.DxData.Latitude = 35.7;
        state.DxData.Longitude = 139.8;
        w->UpdateDisplay();
        QCOMPARE(state.DxValid, true);
        // The user position keeps what was typed; the Dopplers are planted
        // so that the half sum is known: (1200 - 400) / 2 = 400 Hz.
        state.HomeSources[SourceId::UserAzEl].Azimuth = homeAz;
        state.HomeSources[SourceId::UserAzEl].Elevation = homeEl;
        state.HomeSources[SourceId::UserAzEl].Doppler = HomeDopplerHz;
        state.DxSources[SourceId::UserAzEl].Azimuth = dxAz;
        state.DxSources[SourceId::UserAzEl].Elevation = dxEl;
        state.DxSources[SourceId::UserAzEl].Doppler = DxDopplerHz;
        bool stepped = false;
        for (int attempt = 0; attempt < 3 && !stepped; ++attempt)
            stepped = fixture::PanelStepAt(*w, MidMinute);
        QVERIFY(stepped);
        const double homeDoppler = state.HomeSources[SourceId::UserAzEl].Doppler,
                     dxDoppler = state.DxSources[SourceId::UserAzEl].Doppler;

        QCOMPARE(mutualDoppler->styleSheet(), QString(mutual ? GradientGreen : GradientRed));
        QCOMPARE(mutualDoppler->text(), mutual ? Hz((homeDoppler + dxDoppler) / 2) : QString(" "));
        // What the radio would be sent, from the same entries the panels show.
        const ControlTarget t =
            TargetFromSources(state.HomeSources[SourceId::UserAzEl], state.DxSources[SourceId::UserAzEl],
                              state.HomeValid, state.DxValid, state.HomeData.Frequency, false);
        QCOMPARE(t.MutualValid, mutual);
        if (mutual)
            QCOMPARE(Hz(t.MutualDopplerHz), mutualDoppler->text());
    }
};

HALVORIN_TEST_MAIN(TestVisibilityEdges)
#include "test_visibility_edges.moc"
