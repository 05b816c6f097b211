/*
 * Inflates the named members one after another through one 256 KiB buffer and adds up their bytes,
 * returning 0 if the archive cannot be opened.
 */
#include "reference/plain_unzip.h"

#include <zip.h>

std::uint64_t inflateAndRead(const std::string& zipPath, const std::vector<std::string>& members) {
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return 0;
    std::vector<char> buffer(256 * 1024);
    std::uint64_t sum = 0;
    for (const std::string& name : members) {
        zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
        // A member that cannot be opened is passed over and adds nothing to the sum.
        if (!file)
            continue;
        zip_int64_t got;
        while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0)
            for (zip_int64_t i = 0; i < got; ++i)
                sum += static_cast<unsigned char>(buffer[static_cast<size_t>(i)]);
        zip_fclose(file);
    }
    zip_discard(archive);
    return sum;
}
