/*
 * Makes two buttons without a parent, styles them, and later hands them to a navigation item.
 * Until install() succeeds this object must delete them; from then on it only watches them through
 * QPointers, which turn null when the buttons are destroyed. Colours are kept apart from the other
 * styling so they can be applied again at any time.
 */
#include "ui/controls/CancelDoneBarButtons.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/controls/CancelButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

CancelDoneBarButtons::CancelDoneBarButtons() : m_cancel(new CancelButton), m_done(new Button)
{
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_done->setObjectName(QStringLiteral("doneButton"));
    m_done->setTitle(localized(QStringLiteral("Done")));
    m_done->setFont(Typography::font(FontFace::SemiBold, 16));
    m_done->setCursor(Qt::PointingHandCursor);
    refreshColors();
}

CancelDoneBarButtons::~CancelDoneBarButtons()
{
    // m_installed decides who deletes: buttons handed to an item must not be deleted a second time
    // here.
    if (m_installed) return;
    delete m_cancel.data();
    delete m_done.data();
}

CancelButton* CancelDoneBarButtons::cancelButton() const
{
    return m_cancel;
}

Button* CancelDoneBarButtons::doneButton() const
{
    return m_done;
}

void CancelDoneBarButtons::install(NavigationItem& item, QObject* context, std::function<void()> onCancel,
                                   std::function<void()> onDone)
{
    // Installing happens once; a second pass would connect the actions again and run them twice
    // for each click.
    if (m_installed || !m_cancel || !m_done) return;
    // The buttons may have been made long before this call, under another appearance.
    refreshColors();
    // An empty action is left unconnected, because calling an empty std::function throws.
    if (onCancel) QObject::connect(m_cancel, &Button::clicked, context, std::move(onCancel));
    if (onDone) QObject::connect(m_done, &Button::clicked, context, std::move(onDone));
    item.setLeftBarButtonItem(std::make_shared<BarButtonItem>(m_cancel.data()));
    item.setRightBarButtonItem(std::make_shared<BarButtonItem>(m_done.data()));
    m_installed = true;
}

void CancelDoneBarButtons::refreshColors()
{
    // The pointers are tested because this may be called after the item has gone and taken the
    // buttons with it.
    if (m_cancel) m_cancel->setTitleColor(UIColor::orNeutral(UIColor::primaryVariant()));
    // The pale inverse variant read as a disabled button in light mode; the primary colour does not.
    if (m_done) m_done->setTitleColor(UIColor::orNeutral(UIColor::primary()));
}

} // namespace ornivel
