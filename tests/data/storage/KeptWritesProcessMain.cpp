// A run beside a test that keeps writes for a database the test holds, and ends as the test
// ends it: by a kill, by a signal, or by a quit (the word "quit" on its input).
//   ornivel-test-kept-writes <database>
// It makes a favourite, a negative prompt saved to the list, a history entry and the delete of
// the entry "a harbour" through the calls the screens make, says "kept <n>", and runs until
// its end; then says "ended".
#include "data/records/FeatureType.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "platform/dispatch/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QUuid>

#include <cstdio>
#include <unistd.h>

using namespace ornivel;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuitSignals quitSignals;
    if (argc != 2 || !quitSignals.isInstalled()) return 2;
    DatabaseConfiguration::install(QString::fromLocal8Bit(argv[1]));
    LocalStorageManager& manager = LocalStorageManager::shared();

    Model model;
    model.id = 7;
    DatabasePersistenceImp().saveFavouriteModel(model, rawValue(FeatureType::textToImage));
    LocalStorageFactory& storage = LocalStorageFactory::shared();
    storage.saveNegativePrompt(NegativePromptData{QUuid::createUuid(), QDateTime::currentDateTimeUtc(), {QStringLiteral("blur")}, QStringLiteral("blurry")});
    PromptHistoryManager::shared().savePrompt(QStringLiteral("a lighthouse"));
    storage.deletePrompt(storage.getPrompts(QStringLiteral("a harbour")).value(0));
    std::printf("kept %d\n", manager.pendingWrites());
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) input.setEnabled(false);
        if (read > 0 && QByteArray(buffer, int(read)).contains("quit")) QCoreApplication::quit();
    });
    const int code = app.exec();
    std::printf("ended\n");
    std::fflush(stdout);
    return code;
}
