/*
 * Builds one page of picture, heading and text, choosing the words by page number and the picture
 * by resource name. loadView() creates the views and hands over the root; viewDidLoad() then fills
 * the image view, so it relies on loadView() having run. The picture's last frame is decoded first
 * and given to the loader along with the animation's address.
 */
#include "features/blocks/prompt/history/PromptHistoryOnboardingPageViewController.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/media/ImageLoader.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFile>
#include <QImageReader>
#include <QVBoxLayout>

namespace ornivel {

namespace {

struct PageText {
    const char* heading;
    const char* body;
};

// Indexed by page number less one, so the order here is the page order.
constexpr PageText kTexts[] = {
    {"Every prompt is kept", "The prompts you generate with are saved in your prompt history, newest first."},
    {"Pick one to use it again", "Open the history from the prompt box and click an entry: it fills the box and moves to the top."},
    {"Copy or remove", "Copy a prompt with one click, or right-click it and delete it when you no longer need it."},
};

// Reads on until the reader yields no more frames and keeps the latest, so the whole animation is
// decoded within this call. A file that yields no frame gives an empty Image.
Image lastFrame(const QString& path)
{
    QImageReader reader(path);
    QImage frame;
    for (QImage next; reader.read(&next);) frame = next;
    return frame.isNull() ? Image() : Image(frame);
}

} // namespace

QString PromptHistoryOnboardingPageViewController::identifier(int page)
{
    // The pager looks its pages up in the storyboard by this string, so the spelling has to match
    // what the storyboard knows.
    return QStringLiteral("PromptHistoryOnboadingPage%1ViewController").arg(page);
}

PromptHistoryOnboardingPageViewController::PromptHistoryOnboardingPageViewController(int page, QString picture)
    : ViewController(identifier(page)), m_page(page), m_picture(std::move(picture))
{
}

void PromptHistoryOnboardingPageViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(identifier(m_page));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 20, 20, 8);
    column->setSpacing(10);
    m_topImageView = new ImageView(root);
    m_topImageView->setObjectName(QStringLiteral("topImageView"));
    m_topImageView->setContentMode(ContentMode::ScaleAspectFit);
    m_topImageView->setMinimumHeight(200);
    m_topImageView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_topImageView, 1);

    // Page 1 reads entry 0 and page 3 entry 2. A number outside that range is pulled to the
    // nearest, so page 7 would show the third text.
    const PageText& text = kTexts[std::clamp(m_page, 1, 3) - 1];
    m_headingLabel = new Label(localized(QString::fromLatin1(text.heading)), root);
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_headingLabel->setFont(Typography::font(FontFace::Bold, 20));
    m_headingLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_headingLabel->setAlignment(Qt::AlignCenter);
    m_headingLabel->setNumberOfLines(0);
    column->addWidget(m_headingLabel);
    auto* body = new Label(localized(QString::fromLatin1(text.body)), root);
    body->setObjectName(QStringLiteral("bodyLabel"));
    body->setFont(Typography::font(FontFace::Medium, 14));
    body->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    body->setAlignment(Qt::AlignCenter);
    body->setNumberOfLines(0);
    column->addWidget(body);
    setView(root);
}

void PromptHistoryOnboardingPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // The leading colon is the resource form QFile reads; with "qrc" put before it, the same
    // string becomes the loader's URL.
    const QString path = QStringLiteral(":/ornivel/bundle/%1.webp").arg(m_picture);
    if (!QFile::exists(path)) return;
    // The finished picture at once (the animation starts from an empty card), so the card never
    // shows a blank area while the animation decodes.
    ImageLoader::shared().setImage(m_topImageView, QUrl(QStringLiteral("qrc") + path), lastFrame(path));
}

} // namespace ornivel
