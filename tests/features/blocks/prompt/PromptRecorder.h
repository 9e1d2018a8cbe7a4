#pragma once

#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptHistoryPicking.h"
#include "features/blocks/prompt/TagKeywordPicking.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "platform/kit/controllers/ViewController.h"

#include <QStringList>
#include <QVBoxLayout>

namespace ornivel::test {

// Writes down every requirement the box sends, as "number:argument".
class PromptRecorder : public promptTextDelegate {
public:
    void promptTextInLimit(bool inLimit) override { calls << QStringLiteral("0:%1").arg(inLimit ? "true" : "false"); }
    void promptTextDidChange(const QString& text) override { calls << QStringLiteral("1:") + text; }
    void promptTextCleared() override { calls << QStringLiteral("2"); }
    void openPromptGenerator() override { calls << QStringLiteral("3"); }
    void keywordsDidChange(const QStringList& keywords) override { calls << QStringLiteral("4:[%1]").arg(keywords.join(',')); }
    void randomPromptApplied() override { calls << QStringLiteral("5"); }
    void promptViewHeightDidChange(PromptCustomTextView*) override { calls << QStringLiteral("6"); }
    void promptEditingDidEnd(PromptCustomTextView*, const QString& text) override { calls << QStringLiteral("7:") + text; }
    void promptEditingDidChange(bool editing) override { calls << QStringLiteral("8:%1").arg(editing ? "true" : "false"); }

    // The calls since the last take.
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
    QStringList calls;
};

// A screen holding one prompt box, as the input screens do.
class PromptHostController : public ViewController {
    Q_OBJECT
public:
    PromptCustomTextView* box = nullptr;
    PromptRecorder recorder;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        root->setAutoFillBackground(true);
        auto* column = new QVBoxLayout(root);
        column->setContentsMargins(16, 24, 16, 16);
        box = new PromptCustomTextView(root);
        box->delegate = &recorder;
        column->addWidget(box);
        column->addStretch(1);
        setView(root);
    }
};

// The text-to-image input screen, as far as the box can tell: its events and tips follow the
// host's class name.
class TTISingleViewController : public PromptHostController {
    Q_OBJECT
};

// Stands for a sheet a later screen builds; records what the opener set.
class FakePicker : public ViewController, public TagKeywordPicking, public PromptHistoryPicking {
    Q_OBJECT
public:
    void setTagKeywordDelegate(TagKeywordViewDelegate* delegate) override { tagDelegate = delegate; }
    void setSelectedKeywords(const QStringList& keywords) override { selectedKeywords = keywords; }
    void setPromptHistoryDelegate(PromptHistoryViewControllerDelegate* delegate) override { historyDelegate = delegate; }

    TagKeywordViewDelegate* tagDelegate = nullptr;
    PromptHistoryViewControllerDelegate* historyDelegate = nullptr;
    QStringList selectedKeywords;
};

} // namespace ornivel::test
