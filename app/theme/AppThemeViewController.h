#pragma once

#include "app/theme/ThemeView.h"
#include "data/config/AppTheme.h"
#include "platform/kit/controllers/ViewController.h"

#include <QHash>
#include <QPointer>

namespace ornivel {

class Button;
class GestureRecognizer;

// The appearance sheet: three cards (system, light, dark). It marks the stored choice each time
// it appears; a tap on a card stores that choice, which the app applies to its window at once,
// and the sheet stays open. Cancel closes it and changes nothing.
class AppThemeViewController : public ViewController {
    Q_OBJECT
public:
    explicit AppThemeViewController(QString nibName = QStringLiteral("AppThemeViewController"));

    ThemeView* systemThemeView() const { return m_systemThemeView; }
    ThemeView* lightThemeView() const { return m_lightThemeView; }
    ThemeView* darkThemeView() const { return m_darkThemeView; }
    // Card to stored value; filled when the view has loaded.
    const QHash<const ThemeView*, AppTheme>& themeViewID() const { return m_themeViewID; }

    void didTapOption(GestureRecognizer& recognizer);
    void cancelAction();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupThemeViews();
    void addTapGestures();
    void deselectAllThemeViews();
    QList<ThemeView*> themeViews() const;

    QHash<const ThemeView*, AppTheme> m_themeViewID;
    QPointer<ThemeView> m_darkThemeView;
    QPointer<ThemeView> m_lightThemeView;
    QPointer<ThemeView> m_systemThemeView;
    QPointer<Button> m_cancelButton;
};

} // namespace ornivel
