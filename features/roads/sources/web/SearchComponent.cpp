/*
 * Builds the search field and its clear button above a strip of keyword chips, and turns what the
 * user does there into delegate calls. The component is the strip's own data source and delegate
 * and serves it from m_tags, so new tags show once reloadTags has run. Return and a tapped chip
 * both end in searchDidSubmit. The strip is hidden when a non-empty query is submitted with Return
 * or editing ends with text in the field, and shown when editing begins or the search is cleared.
 * The delegate is looked up and tested at each call, since it may be absent.
 */
#include "features/roads/sources/web/SearchComponent.h"

#include "features/roads/sources/web/KeywordCell.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/controls/DesignableUITextField.h"
#include "ui/layout/AlignedCollectionViewFlowLayout.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// The rounded background of the field row.
class SearchContainer : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIColor::orNeutral(UIColor::surfaceContainerHigh()).resolved(this));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

SearchComponent::SearchComponent(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(xibID));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(10);

    m_searchContainer = new SearchContainer(this);
    m_searchContainer->setObjectName(QStringLiteral("searchContainer"));
    m_searchContainer->setFixedHeight(kFieldHeight);
    auto* row = new QHBoxLayout(m_searchContainer);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(4);
    m_searchField = new DesignableUITextField(m_searchContainer);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setAccessibleName(localized(QStringLiteral("Search")));
    m_searchField->setLeftImage(ImageAssets::named(QStringLiteral("searchIconLongHandle")));
    m_searchField->setColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    if (ImageView* icon = m_searchField->leftView()) {
        icon->setRenderingMode(ImageRenderingMode::Template);
        icon->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    }
    m_searchField->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_searchField->setPlaceholderText(localized(QStringLiteral("Search")));
    m_searchField->setFont(Typography::font(FontFace::Regular, 15));
    m_searchField->setFrame(false);
    // The rounded container behind it is the field's background.
    QPalette transparent = m_searchField->palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    m_searchField->setPalette(transparent);
    m_searchField->setFixedHeight(kFieldHeight);
    row->addWidget(m_searchField, 1);
    m_clearBtn = new CloseIconButton(m_searchContainer, {.side = 28, .tint = CloseIconButton::Tint::onSurfaceVariant,
                                                         .nameKey = QStringLiteral("Clear")});
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    m_clearBtn->setBackgroundColor(Color(Qt::transparent));
    // Starts hidden because the field starts empty; textFieldDidChange, didSelectItem and
    // clearSearch keep it in step with the text afterwards.
    m_clearBtn->setVisible(false);
    row->addWidget(m_clearBtn);
    column->addWidget(m_searchContainer);

    auto layout = std::make_unique<AlignedCollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(8);
    layout->setMinimumLineSpacing(8);
    m_tagCollectionView = new CollectionView(std::move(layout), this);
    m_tagCollectionView->setObjectName(QStringLiteral("tagCollectionView"));
    m_tagCollectionView->setSizesToContent(true);
    // With scrolling off, chips that wrap to further lines can be seen only if the strip itself
    // grows, hence the sizing to content above.
    m_tagCollectionView->setScrollEnabled(false);
    column->addWidget(m_tagCollectionView);

    // Uses the field, the button and the strip, so it has to come after all three are made.
    setup();
}

SearchComponent::~SearchComponent()
{
    // The strip is a child widget, deleted by the QWidget destructor after this class's members
    // and its data source and delegate bases are gone. Detaching it here keeps it from calling
    // back into them.
    m_tagCollectionView->setDataSource(nullptr);
    m_tagCollectionView->setDelegate(nullptr);
}

void SearchComponent::setup()
{
    m_tagCollectionView->setDelegate(this);
    m_tagCollectionView->setDataSource(this);
    m_tagCollectionView->registerCell<KeywordCell>(QLatin1String(KeywordCell::kReuseIdentifier));
    // The layout is cast back to the type handed over in the constructor; with any other layout
    // the alignment is simply skipped.
    if (auto* aligned = dynamic_cast<AlignedCollectionViewFlowLayout*>(&m_tagCollectionView->collectionLayout()))
        aligned->setHorizontalAlignment(HorizontalAlignment::left);

    connect(m_searchField, &QLineEdit::returnPressed, this, &SearchComponent::onReturn);
    connect(m_searchField, &TextField::editingChanged, this, &SearchComponent::textFieldDidChange);
    connect(m_searchField, &TextField::editingDidBegin, this, &SearchComponent::editingDidBegin);
    connect(m_searchField, &TextField::editingDidEnd, this, &SearchComponent::editingDidEnd);
    // clearSearch is virtual, and a call through the member pointer reaches a subclass's override.
    connect(m_clearBtn, &Button::clicked, this, &SearchComponent::clearSearch);
    // The bar reads left to right whatever the writing direction.
    m_searchContainer->setLayoutDirection(Qt::LeftToRight);
}

void SearchComponent::reloadTags()
{
    m_tagCollectionView->reloadData();
    // New tags may wrap to a different number of lines, so the surrounding layout is told to ask
    // for the strip's size again.
    m_tagCollectionView->updateGeometry();
}

void SearchComponent::onReturn()
{
    // Copied before the delegate runs, so the visibility test below judges the submitted text even
    // if the delegate changes the field.
    const QString text = m_searchField->text();
    if (auto* d = delegate()) d->searchDidSubmit(text);
    // The field keeps the keys, so that the search can be refined; the strip makes room for the
    // results as it does when editing ends.
    m_tagCollectionView->setVisible(text.isEmpty());
}

void SearchComponent::textFieldDidChange(const QString& text)
{
    if (auto* d = delegate()) d->searchTextDidChange(text);
    m_clearBtn->setVisible(!text.isEmpty());
}

void SearchComponent::editingDidBegin()
{
    m_tagCollectionView->setVisible(true);
}

void SearchComponent::editingDidEnd()
{
    // Leaving an empty field keeps the chips on offer; leaving one that holds a query hides them.
    m_tagCollectionView->setVisible(m_searchField->text().isEmpty());
}

void SearchComponent::clearSearch()
{
    // Field, strip and button are all back in their empty state before the delegate is told, so
    // searchDidClear finds a cleared component.
    m_searchField->setText(QString());
    m_tagCollectionView->setVisible(true);
    m_clearBtn->setVisible(false);
    if (auto* d = delegate()) d->searchDidClear();
}

int SearchComponent::numberOfItems(CollectionView&, int)
{
    return int(m_tags.size());
}

CollectionViewCell* SearchComponent::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<KeywordCell>(QLatin1String(KeywordCell::kReuseIdentifier), path);
    // setTags replaces the list before the strip is reloaded, so the strip can still ask for an
    // item that a shorter list no longer has. Such a cell is returned without being configured.
    if (cell && path.item < m_tags.size()) cell->configure(m_tags.at(path.item));
    return cell;
}

std::optional<QSizeF> SearchComponent::sizeForItem(CollectionView& view, const IndexPath& path)
{
    if (path.item >= m_tags.size()) return QSizeF(0, 0);
    // At least 40 is offered, so a strip that has no width yet still gets usable chip sizes. In a
    // strip 300 wide, a long keyword's chip stops at 300.
    return KeywordCell::sizeFor(m_tags.at(path.item), qMax(40.0, view.bounds().width()));
}

void SearchComponent::didSelectItem(CollectionView& view, const IndexPath& path)
{
    // A chip acts as a button, so it is not left selected.
    view.deselectItem(path, false);
    if (path.item >= m_tags.size()) return;
    // A copy, not a reference into m_tags: the delegate may set new tags while it handles the
    // search, and the keyword must outlast that.
    const QString keyword = m_tags.at(path.item);
    m_searchField->setText(keyword);
    if (auto* d = delegate()) d->searchDidSubmit(keyword);
    m_clearBtn->setVisible(true);
    // Comes last so that, when the field has the focus, editingDidEnd finds the keyword already in
    // it and hides the strip.
    m_searchField->clearFocus();
}

} // namespace ornivel
