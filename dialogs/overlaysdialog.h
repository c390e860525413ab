#pragma once
// What the map and the star charts show: one switch per option, each written
// into OverlaySettings the moment it changes. Nothing is redrawn or saved here.

#include <QDialog>

namespace Ui {
class OverlaysDialog;
}

class OverlaysDialog : public QDialog {
    Q_OBJECT

public:
    explicit OverlaysDialog(QWidget* parent = nullptr);
    ~OverlaysDialog() override;

private slots:
    void SunOverlayChanged();
    void MoonOverlayChanged();
    void MercuryOverlayChanged();
    void VenusOverlayChanged();
    void MarsOverlayChanged();
    void SaturnOverlayChanged();
    void JupiterOverlayChanged();
    void NeptuneOverlayChanged();
    void UranusOverlayChanged();
    void PlutoOverlayChanged();
    void SunShadingOverlayChanged();
    void MoonShadingOverlayChanged();
    void SkyNoiseOverlayChanged();
    void StarsOverlayChanged();
    void ConstellationsOverlayChanged();
    void LatitudeGridlinesChanged();
    void LongitudeGridlinesChanged();
    void StarChartOverlayChanged();
    void FavoritesOverlayChanged();
    void MapOffsetChanged(int index);
    void StarsMagnitudeChanged(int index);

private:
    Ui::OverlaysDialog* ui;
};
