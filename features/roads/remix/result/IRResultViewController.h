#pragma once

#include "features/roads/remix/IRResultViewModelDelegate.h"
#include "features/roads/remix/input/IRResultHandOver.h"
#include "features/roads/remix/input/IRSingleProtocol.h"
#include "features/blocks/result_core/ResultScreenCore.h"

#include <QPointer>

#include <memory>

namespace ornivel {

class Button;
class IRResultDelegate;
class IRResultViewModel;
class IRSingleViewController;

// The remix result screen: the result-screen core with the remix job, its events and touch
// points. The pictures of the runs sit in collections; a live copy of the remix form at the
// bottom edits the next run, which Generate More starts. Registered as
// "Result"/"IRResultViewController"; the remix form hands it the view model and itself.
class IRResultViewController : public ResultScreenCore,
                               public IRResultViewModelDelegate,
                               public IRSingleProtocol,
                               public IRResultHandOver {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Result");
    static inline const QString kIdentifier = QStringLiteral("IRResultViewController");

    IRResultViewController();
    ~IRResultViewController() override;

    std::shared_ptr<IRResultViewModel> viewModel;

    // IRResultHandOver.
    void setViewModel(std::shared_ptr<IRResultViewModel> model) override;
    void setResultDelegate(IRResultDelegate* delegate) override { m_delegate = delegate; }

    IRSingleViewController& bottomVC();

    // Generate More: the form's job, checked for banned words, becomes the next run.
    void generateMore();
    void loadSelectedImageSettings();

    void refreshBottomInput() override;
    void generateAvailabilityChanged(bool enabled) override;

protected:
    ResultViewModelCore* resultViewModel() override;
    qint64 progressLoadingTimer() override;
    void handBackDetail() override;
    void selectionDidChange() override;
    void generateAgain() override;
    void fillFeedbackSheet(ViewController& sheet) override;

    void setupViews() override;

private:
    void embedBottomInputView();
    void setupActionButton();

    std::shared_ptr<IRSingleViewController> m_bottomVC;
    IRResultDelegate* m_delegate = nullptr;
};

} // namespace ornivel
