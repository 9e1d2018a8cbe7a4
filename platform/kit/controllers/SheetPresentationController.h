#pragma once

#include "platform/kit/controllers/SheetDetent.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace ornivel {

class ViewController;

// The settings of a controller presented as a sheet: its detents, the grabber, the corner radius
// and the dimming of what lies beneath. Each change applies at once to a sheet on screen.
class SheetPresentationController : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultCornerRadius = 12.0;
    static constexpr double kDefaultDimmingAlpha = 0.4;

    explicit SheetPresentationController(ViewController* presented);

    ViewController* presentedViewController() const;

    // No detents counts as the large one alone.
    QList<SheetDetent> detents() const;
    void setDetents(const QList<SheetDetent>& detents);

    bool prefersGrabberVisible() const { return m_grabberVisible; }
    void setPrefersGrabberVisible(bool visible);

    std::optional<double> preferredCornerRadius() const { return m_cornerRadius; }
    void setPreferredCornerRadius(std::optional<double> radius);
    double cornerRadius() const { return m_cornerRadius.value_or(kDefaultCornerRadius); }

    double dimmingAlpha() const { return m_dimmingAlpha; }
    void setDimmingAlpha(double alpha);

    // Empty selects the smallest detent.
    QString selectedDetentIdentifier() const { return m_selected; }
    void setSelectedDetentIdentifier(const QString& identifier);

    // The detents sorted by their height for a given largest height, and the index of the one the
    // sheet rests at.
    struct Resolved {
        std::vector<SheetDetent> detents;
        std::vector<double> heights;
        int selected = 0;
    };
    Resolved resolve(double maximumHeight) const;

signals:
    void changed();
    // The user dragged the sheet to another detent.
    void selectedDetentIdentifierChanged(const QString& identifier);
    // The user closed the sheet (Escape, a drag down, a tap beside it); after its dismissal.
    void didDismiss();

private:
    friend class PresentationLayer;
    void selectByUser(const QString& identifier);

    QList<SheetDetent> m_detents;
    bool m_grabberVisible = false;
    std::optional<double> m_cornerRadius;
    double m_dimmingAlpha = kDefaultDimmingAlpha;
    QString m_selected;
};

} // namespace ornivel
