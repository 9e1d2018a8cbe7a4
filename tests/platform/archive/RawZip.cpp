/*
 * Builds a zip by taking each entry in list order through minizip's open, write and close calls,
 * where the first failure skips all later entry steps.
 */
#include "tests/platform/archive/RawZip.h"

#include <QFile>

#include <zip.h>

namespace ornivel::test {

bool writeRawZip(const QString& path, const std::vector<RawZipEntry>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const RawZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2024;
        info.tmz_date.tm_mday = 1;
        // The Unix mode belongs in the upper 16 bits; the host number 3 passed below tells readers
        // to take it that way.
        info.external_fa = uLong(entry.symlink ? 0120777u : 0100644u) << 16;
        const char* password = entry.password.isEmpty() ? nullptr : entry.password.constData();
        // With a password, minizip needs the CRC before any data is written.
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
        const int method = entry.deflate ? Z_DEFLATED : 0;
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           method, entry.deflate ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                                           DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password, crc, (3 << 8) | 20, 0, 0)
                == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose comes first so that && cannot skip it after a failed entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace ornivel::test
