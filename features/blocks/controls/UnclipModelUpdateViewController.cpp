/*
 * Builds a sheet with a warning and two tappable rows, one that keeps the current model and one
 * that confirms the switch. Both choices close the sheet, but only the confirming one reaches the
 * delegate, and it does so from the dismissal's completion. The views are created in
 * viewDidLoad(), so the row accessors return null before that.
 */
#include "features/blocks/controls/UnclipModelUpdateViewController.h"

#include "features/blocks/controls/unclipModelUpdateVCDelagate.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <functional>

namespace ornivel {

namespace {

// A choice row that runs its action on a tap anywhere in it, and is a control for the keyboard
// and screen readers as well.
class ChoiceRow : public QWidget {
public:
    // The action is moved into the recognizer's closure, so the row keeps no copy. The recognizer
    // is created with the row as its argument, and the whole row is the tap area rather than the
    // label alone.
    ChoiceRow(const QString& name, const QString& title, std::function<void()> action, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        setFixedHeight(52);
        setCursor(Qt::PointingHandCursor);
        Layer& back = LayerHost::of(this).backLayer();
        back.setBackgroundColor(UIColor::surfaceContainerLow().value_or(Color()));
        back.setCornerRadius(12);
        auto* label = new Label(title, this);
        label->setFont(Typography::font(FontFace::SemiBold, 15));
        label->setTextColor(UIColor::onSurface().value_or(Color()));
        m_row = new QHBoxLayout(this);
        m_row->setContentsMargins(16, 0, 16, 0);
        // The label takes the spare width, so a widget added later through row() lands at the
        // right edge.
        m_row->addWidget(label, 1);
        (new TapGestureRecognizer(this))->addAction([action = std::move(action)](GestureRecognizer&) {
            // Calling an empty std::function would throw, so a row built without an action simply
            // ignores taps.
            if (action) action();
        });
    }
    QHBoxLayout* row() const { return m_row; }

private:
    QHBoxLayout* m_row;
};

} // namespace

UnclipModelUpdateViewController::UnclipModelUpdateViewController()
{
    // Set in the constructor because the style has to be known when the sheet is presented, before
    // its view needs to load.
    setModalPresentationStyle(ModalPresentationStyle::PageSheet);
}

void UnclipModelUpdateViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget* root = view();
    root->setObjectName(QStringLiteral("UnclipModelUpdateViewController"));

    m_infoIcon = new ImageView(ImageAssets::named(QStringLiteral("warningIcon")), root);
    m_infoIcon->setFixedSize(24, 24);
    auto* heading = new Label(QStringLiteral("This model does not support reference images"), root);
    // Zero lines means no limit, so the heading and the body text wrap instead of being cut.
    heading->setNumberOfLines(0);
    heading->setFont(Typography::font(FontFace::Bold, 17));
    heading->setTextColor(UIColor::onSurface().value_or(Color()));
    auto* body = new Label(QStringLiteral("Switching to it removes the image you added."), root);
    body->setNumberOfLines(0);
    body->setFont(Typography::font(FontFace::Regular, 14));
    body->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));

    auto* keep = new ChoiceRow(QStringLiteral("keepModelView"), QStringLiteral("Keep current model"),
                               [this] { keepModelAction(); }, root);
    auto* update = new ChoiceRow(QStringLiteral("updateModelView"), QStringLiteral("Switch and remove image"),
                                 [this] { updateModelAction(); }, root);
    m_keepModelView = keep;
    m_updateModelView = update;
    m_tickImageView = new ImageView(ImageAssets::named(QStringLiteral("checkSelected")), keep);
    m_tickImageView->setFixedSize(20, 20);
    // The tick marks the model in use. It is fixed to the keep row and does not move on a tap, as
    // either choice closes the sheet.
    keep->row()->addWidget(m_tickImageView);

    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(10);
    headingRow->addWidget(m_infoIcon, 0, Qt::AlignTop);
    headingRow->addWidget(heading, 1);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 28, 20, 20);
    column->setSpacing(14);
    column->addLayout(headingRow);
    column->addWidget(body);
    column->addSpacing(6);
    column->addWidget(keep);
    column->addWidget(update);
    // The stretch collects the leftover height at the bottom, so the content stays at the top
    // whatever the sheet's height.
    column->addStretch();
    // Must come after both image views exist, since setupViews() uses them without a null check.
    // An override is under the same rule and can rely on the finished layout.
    setupViews();
}

void UnclipModelUpdateViewController::setupViews()
{
    m_infoIcon->setRenderingMode(ImageRenderingMode::Template);
    m_infoIcon->setTintColor(UIColor::onWarningContainer().value_or(Color()));
    m_tickImageView->setRenderingMode(ImageRenderingMode::Template);
    m_tickImageView->setTintColor(UIColor::onSurfaceVariant1().value_or(Color()));
}

void UnclipModelUpdateViewController::keepModelAction()
{
    // Nothing changes in this case, so the delegate is not called.
    dismiss(true);
}

void UnclipModelUpdateViewController::updateModelAction()
{
    // The closure takes its own copy of the delegate reference instead of this, because the
    // controller may be gone by the time the completion runs. The reference is resolved and
    // checked only then, so a delegate set after the tap is not the one called.
    WeakDelegate<unclipModelUpdateVCDelagate> delegate = m_delegate;
    dismiss(true, [delegate] {
        if (auto* d = delegate.get()) d->didConfirmModelUpdate();
    });
}

} // namespace ornivel
