/*
 * Shows one inspiration as a card over a dimmed page, with its prompt on the picture and a button
 * to try it. The caller sets the inspiration before the view loads, because viewDidLoad leads to
 * setupViews, which fills the prompt and starts the picture load once. An event filter does the
 * rest: it places the picture's overlays on resize and closes the sheet on a background click or
 * Escape. Trying dismisses the sheet first and tells the delegate when that has finished.
 */
#include "features/blocks/prompt/inspirations/InspirationViewController.h"

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/GradientView.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace ornivel {

namespace {
constexpr double kRadius = 20;
}

InspirationViewController::InspirationViewController() : ViewController(kIdentifier)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void InspirationViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(20, 60, 20, 60);
    // This stretch and the equal one after the card centre it vertically.
    outer->addStretch(1);

    m_card = new QWidget(root);
    m_card->setObjectName(QStringLiteral("card"));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    m_imageView = new ImageView(m_card);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(kRadius);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_imageView->setFixedHeight(440);
    column->addWidget(m_imageView);

    // The shade, the prompt and the close button are children of the picture in that order, so
    // each lies above the one before. They are in no layout; eventFilter places them.
    auto* shade = new GradientView({Color(QColor(0, 0, 0, 0)), Color(QColor(0, 0, 0, 220))}, {0.0, 1.0}, m_imageView);
    // Start and end lie at the top and bottom middle, so the black grows downwards, from clear to
    // 220 of 255, behind the white prompt.
    shade->gradient()->setStartPoint(QPointF(0.5, 0));
    shade->gradient()->setEndPoint(QPointF(0.5, 1));
    shade->layer().setCornerRadius(kRadius);
    // Masked to the same radius as the picture, or the dark lower corners would stick out past its
    // rounding.
    shade->layer().setMasksToBounds(true);
    shade->setObjectName(QStringLiteral("gradient"));
    m_gradient = shade;

    m_prompt = new Label(m_imageView);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_prompt->setFont(Typography::font(FontFace::Medium, 12));
    m_prompt->setTextColor(Color(Qt::white));
    m_prompt->setNumberOfLines(0);
    m_prompt->setAlignment(Qt::AlignCenter);

    m_closeButton = new CloseIconButton(m_imageView, {.icon = QStringLiteral("cross")});
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setTintColor(Color(Qt::white));
    m_closeButton->setBackgroundColor(Color(QColor(0, 0, 0, 110)));
    m_closeButton->setCornerRadius(16);

    m_tryButton = new Button(localized(QStringLiteral("Try this prompt")), m_card);
    m_tryButton->setObjectName(QStringLiteral("tryButton"));
    m_tryButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_tryButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_tryButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_tryButton->setCornerRadius(24);
    m_tryButton->setFixedHeight(48);
    m_tryButton->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_tryButton);

    outer->addWidget(m_card);
    outer->addStretch(1);
    setView(root);
}

void InspirationViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    LayerHost::of(view()).backLayer().setBackgroundColor(Color(QColor(0, 0, 0, 170)));
    connect(m_closeButton, &Button::clicked, this, [this] { close(); });
    connect(m_tryButton, &Button::clicked, this, [this] { tryAction(); });
    // Without this filter the overlays would never be placed, since their positions are set only
    // on the picture's resize.
    m_imageView->installEventFilter(this);
    setupViews();
}

void InspirationViewController::setupViews()
{
    view()->installEventFilter(this);
    // A plain widget takes no keyboard focus by default, and without focus it would not get the
    // Escape key that eventFilter waits for.
    view()->setFocusPolicy(Qt::StrongFocus);
    showPrompt();
    InspirationList::loadImage(m_imageView, inspiration);
}

void InspirationViewController::showPrompt()
{
    // With no prompt the label stays empty and the picture is still loaded.
    if (!inspiration || !inspiration->prompt) return;
    // Plain text from outside, centred, with the line height and letter spacing of the design.
    QFont font = Typography::font(FontFace::Medium, 12);
    // Absolute spacing is in pixels: 12 * 0.03 adds 0.36 after each letter.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 12 * 0.03);
    m_prompt->setFont(font);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setText(*inspiration->prompt);
    setLineHeightMultiple(m_prompt, 1.22);
}

bool InspirationViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imageView && event->type() == QEvent::Resize) {
        const QSize size = m_imageView->size();
        m_gradient->setGeometry(0, 0, size.width(), size.height());
        m_closeButton->move(size.width() - 44, 12);
        const int promptHeight = m_prompt->heightForWidth(size.width() - 32);
        // Short prompts get at least 40, and a label that reports no height gets 60. In a picture
        // 440 high, a prompt of 30 becomes 40 and starts at 440 - 40 - 18 = 382, so its bottom
        // edge stays 18 above the picture's.
        const int h = std::max(40, promptHeight > 0 ? promptHeight : 60);
        m_prompt->setGeometry(16, size.height() - h - 18, size.width() - 32, h);
    }
    if (watched == viewIfLoaded()) {
        // Only the bare background closes: a tap on the picture, the prompt or a button does not.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Clicks that a child ignores travel up to this view as well, so the position is
            // tested. The gap between picture and button belongs to the card and does not close
            // the sheet either.
            if (view()->childAt(at) == nullptr) {
                close();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            close();
            // Returning true ends the event here, so the view does not handle it after the sheet
            // was told to close.
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void InspirationViewController::tryAction()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Inspirations_Try"));
    // The completion gets its own copies and does not touch this sheet, which may be gone by then.
    // The delegate is copied as a weak reference, so one destroyed during the dismissal is
    // skipped.
    const std::optional<Inspiration> chosen = inspiration;
    const WeakDelegate<InspirationDelegate> receiver = m_delegate;
    // The delegate is told only after the dismissal, so the grid pops itself with no sheet left
    // above it.
    dismiss(true, [receiver, chosen] {
        if (InspirationDelegate* target = receiver.get()) target->tryInspiration(chosen);
    });
}

} // namespace ornivel
