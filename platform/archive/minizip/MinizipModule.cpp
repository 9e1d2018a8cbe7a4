// minizip for the archives, built as a module they load with the first archive.
#include "platform/archive/MinizipFunctions.h"

// Hands out the table of minizip functions through one exported symbol. C linkage keeps its name
// unmangled, so it can be looked up by plain text, and default visibility exports it even from a
// module built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const ornivel::MinizipFunctions* ornivel_minizip_functions()
{
    // Static storage keeps the table valid after the return, as long as the module stays loaded.
    static constexpr ornivel::MinizipFunctions functions{
        .zipOpen64 = &zipOpen64,
        .zipOpenNewFileInZip4_64 = &zipOpenNewFileInZip4_64,
        .zipWriteInFileInZip = &zipWriteInFileInZip,
        .zipCloseFileInZip = &zipCloseFileInZip,
        .zipClose = &zipClose,
        .unzOpen64 = &unzOpen64,
        .unzOpen2_64 = &unzOpen2_64,
        .unzGetGlobalInfo64 = &unzGetGlobalInfo64,
        .unzGoToFirstFile = &unzGoToFirstFile,
        .unzGoToNextFile = &unzGoToNextFile,
        .unzGetCurrentFileInfo64 = &unzGetCurrentFileInfo64,
        .unzGetFilePos64 = &unzGetFilePos64,
        .unzGoToFilePos64 = &unzGoToFilePos64,
        .unzOpenCurrentFile = &unzOpenCurrentFile,
        .unzReadCurrentFile = &unzReadCurrentFile,
        .unzCloseCurrentFile = &unzCloseCurrentFile,
        .unzClose = &unzClose,
    };
    return &functions;
}
