#pragma once

#include "data/records/FeatureType.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace ornivel {

class Button;
class HomeViewModel;
class SeedDelegate;
class SettingHeaderView;
class TextField;

// The seed control: a field for an unsigned 64-bit number (empty: a random seed), a clear button
// while editing, the fixed-seed check box and the title row. Every editing event reports the
// field as parsed; isUpdated: the field holds text.
class SeedView : public QWidget {
    Q_OBJECT
public:
    explicit SeedView(QWidget* parent = nullptr);

    // Decimal digits with an optional leading sign, 0 to 2^64 - 1; anything else gives none.
    static std::optional<quint64> parse(const QString& text);

    SeedDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SeedDelegate* delegate);

    std::optional<quint64> seed() const { return m_seed; }
    // A number is shown and reported back as an edit; none empties the field without a report.
    void setSeed(std::optional<quint64> seed);

    bool isUpdated() const { return m_isUpdated; }
    bool isPinned() const;
    void setPinHidden(bool hidden);
    void setShowingFromTTIBaseViewModel(bool fromInput);
    void setupInfoButton();
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home);
    FeatureType featureType = FeatureType::textToImage;

    TextField* seedTextField() const { return m_seedTextField; }
    Button* checkBoxFixed() const { return m_checkBoxFixed; }
    Button* crossButton() const { return m_crossButton; }
    QWidget* fixedContainerStack() const { return m_fixedContainerStack; }
    QWidget* actionStack() const { return m_actionStack; }
    SettingHeaderView* header() const { return m_header; }

    void textFieldDidChange();
    void checkBoxAction();
    void crossButtonTap();
    void updateBorderColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab from the field goes to "Fixed seed", which comes back as the field is left.
    bool focusNextPrevChild(bool next) override;
    // A click on the "Fixed seed" row, its caption too, ticks the box, also while the row is
    // hidden for editing: the click ends the editing and is not lost to it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupViews();
    void editingBegan();
    void editingEnded();

    WeakDelegate<SeedDelegate> m_delegate;
    SettingHeaderView* m_header;
    QWidget* m_actionStack;
    TextField* m_seedTextField;
    Button* m_crossButton;
    QWidget* m_fixedContainerStack;
    Button* m_checkBoxFixed;
    std::optional<quint64> m_seed;
    bool m_isUpdated = false;
    bool m_pressOnFixedRow = false;
};

} // namespace ornivel
