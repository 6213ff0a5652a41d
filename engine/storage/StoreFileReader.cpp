#include "engine/storage/StoreFileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace engine {

namespace {

// A save is a few dozen kilobytes; a file beyond this is no save of ours, and reading it whole
// would only cost memory.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

constexpr char kFileMagic[16] = "SQLite format 3";
constexpr std::size_t kFileHeaderBytes = 100;
constexpr std::uint32_t kDefaultPageSize = 4096;
constexpr std::uint32_t kMinUsableBytes = 480;

// The log's magic number; its lowest bit says whether its checksums read words big-endian.
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

constexpr unsigned char kIndexInterior = 0x02;
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kIndexLeaf = 0x0A;
constexpr unsigned char kTableLeaf = 0x0D;

using Byte = unsigned char;

std::uint32_t be16(const Byte* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t be32(const Byte* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
std::uint32_t le32(const Byte* p)
{
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
const Byte* bytesOf(const std::string& s) { return reinterpret_cast<const Byte*>(s.data()); }

bool isPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

bool readWhole(const std::string& path, std::string& bytes)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes)
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}

bool readVarint(const Byte* p, std::size_t& at, std::size_t end, std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return false;
        const Byte byte = p[at++];
        if (i == 8) {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

void addChecksum(const Byte* data, std::size_t size, bool bigEndian, std::uint32_t& s0, std::uint32_t& s1)
{
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        s0 += (bigEndian ? be32(data + i) : le32(data + i)) + s1;
        s1 += (bigEndian ? be32(data + i + 4) : le32(data + i + 4)) + s0;
    }
}

// The file's pages as SQLite would see them: the newest committed copy in the log, else the
// file's own.
struct Pages {
    const std::string* file = nullptr;
    std::map<std::uint32_t, const Byte*> logged;
    std::uint32_t size = kDefaultPageSize;
    std::uint32_t usable = kDefaultPageSize;
    std::uint32_t count = 0;

    const Byte* page(std::uint32_t number) const
    {
        if (number == 0 || number > count)
            return nullptr;
        auto found = logged.find(number);
        if (found != logged.end())
            return found->second;
        const std::size_t offset = static_cast<std::size_t>(number - 1) * size;
        return offset + size <= file->size() ? bytesOf(*file) + offset : nullptr;
    }
};

// Takes the frames of every transaction the log holds whole, up to the first frame that is torn
// or left over from before the log was restarted. Gives the database size in pages at the last
// commit, or 0 when the log has none.
std::uint32_t readLog(const std::string& log, std::uint32_t& pageSize, std::map<std::uint32_t, const Byte*>& logged)
{
    if (log.size() < kLogHeaderBytes)
        return 0;
    const Byte* header = bytesOf(log);
    const std::uint32_t magic = be32(header);
    const std::uint32_t logPageSize = be32(header + 8);
    if ((magic & ~1u) != kLogMagic || !isPageSize(logPageSize) || (pageSize && logPageSize != pageSize))
        return 0;
    const bool bigEndian = magic & 1;
    std::uint32_t s0 = 0, s1 = 0;
    addChecksum(header, 24, bigEndian, s0, s1);
    if (s0 != be32(header + 24) || s1 != be32(header + 28))
        return 0;
    std::map<std::uint32_t, const Byte*> uncommitted;
    std::uint32_t committedPages = 0;
    const std::size_t frameBytes = kFrameHeaderBytes + logPageSize;
    for (std::size_t at = kLogHeaderBytes; at + frameBytes <= log.size(); at += frameBytes) {
        const Byte* frame = header + at;
        if (be32(frame + 8) != be32(header + 16) || be32(frame + 12) != be32(header + 20))
            break;
        addChecksum(frame, 8, bigEndian, s0, s1);
        addChecksum(frame + kFrameHeaderBytes, logPageSize, bigEndian, s0, s1);
        if (s0 != be32(frame + 16) || s1 != be32(frame + 20) || be32(frame) == 0)
            break;
        uncommitted[be32(frame)] = frame + kFrameHeaderBytes;
        if (const std::uint32_t pagesAfterCommit = be32(frame + 4)) {
            for (const auto& entry : uncommitted)
                logged[entry.first] = entry.second;
            uncommitted.clear();
            committedPages = pagesAfterCommit;
        }
    }
    if (committedPages)
        pageSize = logPageSize;
    return committedPages;
}

// A cell's payload: the part kept on its page and the rest from its chain of overflow pages,
// which are claimed and listed in the chain as they are read.
bool readPayload(const Pages& pages, const Byte* page, std::size_t at, std::string& payload,
                 std::set<std::uint32_t>& claimed, std::vector<std::uint32_t>& chain)
{
    std::uint64_t size = 0;
    if (!readVarint(page, at, pages.usable, size) || size > kMaxFileBytes)
        return false;
    const std::uint64_t u = pages.usable;
    const std::uint64_t maxLocal = (u - 12) * 64 / 255 - 23;
    const std::uint64_t minLocal = (u - 12) * 32 / 255 - 23;
    std::uint64_t local = size;
    if (size > maxLocal) {
        const std::uint64_t k = minLocal + (size - minLocal) % (u - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (at + local > pages.usable)
        return false;
    payload.assign(reinterpret_cast<const char*>(page + at), static_cast<std::size_t>(local));
    if (local == size)
        return true;
    if (at + local + 4 > pages.usable)
        return false;
    std::uint32_t next = be32(page + at + local);
    while (payload.size() < size) {
        const Byte* overflow = pages.page(next);
        if (!overflow || !claimed.insert(next).second)
            return false;
        chain.push_back(next);
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(u - 4, size - payload.size()));
        payload.append(reinterpret_cast<const char*>(overflow + 4), take);
        next = be32(overflow);
    }
    // The last page of a chain ends it; one that points on is no overflow page, such as a page of
    // the table that a damaged pointer leads to.
    return next == 0;
}

// A row of the table: a record of two columns, the text key and its value.
bool decodeRow(const std::string& payload, std::map<std::string, StoredValue>& values)
{
    const Byte* d = bytesOf(payload);
    const std::size_t end = payload.size();
    std::size_t at = 0;
    std::uint64_t headerSize = 0;
    if (!readVarint(d, at, end, headerSize) || headerSize < at || headerSize > end)
        return false;
    // A damaged header may be as long as the payload; past two columns it is no row of ours.
    std::uint64_t types[2] = {};
    std::size_t columns = 0;
    while (at < headerSize) {
        std::uint64_t type = 0;
        if (columns == 2 || !readVarint(d, at, static_cast<std::size_t>(headerSize), type))
            return false;
        types[columns++] = type;
    }
    if (columns != 2 || types[0] < 13 || types[0] % 2 == 0)
        return false;
    std::size_t body = static_cast<std::size_t>(headerSize);
    const std::uint64_t keySize = (types[0] - 13) / 2;
    if (keySize > end - body)
        return false;
    std::string key(reinterpret_cast<const char*>(d + body), static_cast<std::size_t>(keySize));
    body += static_cast<std::size_t>(keySize);

    static const int kIntegerBytes[] = {0, 1, 2, 3, 4, 6, 8};
    const std::uint64_t type = types[1];
    StoredValue value;
    if (type == 0)
        return true;  // no value: nothing to carry
    if (type == 10 || type == 11)
        return false;
    if (type <= 7) {
        const std::size_t size = type == 7 ? 8 : static_cast<std::size_t>(kIntegerBytes[type]);
        if (size > end - body)
            return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < size; ++i)
            bits = bits << 8 | d[body + i];
        if (type == 7) {
            value.kind = StoredValue::Kind::Real;
            std::memcpy(&value.real, &bits, sizeof value.real);
        } else {
            if (size < 8 && (d[body] & 0x80))
                bits |= ~std::uint64_t(0) << (8 * size);
            value.integer = static_cast<long long>(bits);
        }
    } else if (type == 8 || type == 9) {
        value.integer = type == 9;
    } else {
        const std::uint64_t size = (type - 12) / 2;
        if (size > end - body)
            return false;
        value.kind = StoredValue::Kind::Text;
        value.text.assign(reinterpret_cast<const char*>(d + body), static_cast<std::size_t>(size));
    }
    // Two copies of a key come only from damage; neither is known to be the newer one.
    values.emplace(std::move(key), std::move(value));
    return true;
}

void readIndexPage(const Pages& pages, const Byte* page, std::size_t header, StoreFileReader::Result& result,
                   std::set<std::uint32_t>& claimed)
{
    const bool leaf = page[header] == kIndexLeaf;
    const std::size_t pointers = header + (leaf ? 8 : 12);
    const std::size_t cells = be16(page + header + 3);
    if (pointers + 2 * cells > pages.usable) {
        ++result.lostPages;
        return;
    }
    for (std::size_t i = 0; i < cells; ++i) {
        std::size_t at = be16(page + pointers + 2 * i);
        std::string payload;
        std::vector<std::uint32_t> chain;
        // An interior cell starts with the number of its left child.
        const bool sound = at >= pointers + 2 * cells && at + (leaf ? 0 : 4) < pages.usable &&
                           readPayload(pages, page, at + (leaf ? 0 : 4), payload, claimed, chain) &&
                           decodeRow(payload, result.values);
        result.lostEntries += !sound;
        // A damaged cell's chain may have run into pages of the table, which are still to be read.
        if (!sound)
            for (std::uint32_t number : chain)
                claimed.erase(number);
    }
}

// Free pages may still hold rows that were deleted or replaced; they must not come back.
void claimFreePages(const Pages& pages, const Byte* header, std::set<std::uint32_t>& claimed)
{
    std::uint32_t trunk = be32(header + 32);
    for (std::uint32_t guard = 0; trunk && guard < pages.count; ++guard) {
        const Byte* page = pages.page(trunk);
        if (!page || !claimed.insert(trunk).second)
            return;
        const std::uint32_t leaves = be32(page + 4);
        if (leaves > (pages.usable - 8) / 4)
            return;
        for (std::uint32_t i = 0; i < leaves; ++i)
            claimed.insert(be32(page + 8 + 4 * i));
        trunk = be32(page);
    }
}

} // namespace

StoreFileReader::Result StoreFileReader::read(const std::string& path)
{
    Result result;
    std::string file;
    if (!readWhole(path, file))
        return result;
    result.found = true;
    std::string log;
    readWhole(path + "-wal", log);

    // A damaged header still leaves the pages readable at the size the log or the default gives.
    const bool headerSound = file.size() >= kFileHeaderBytes && std::memcmp(file.data(), kFileMagic, 16) == 0;
    std::uint32_t pageSize = 0;
    if (headerSound) {
        pageSize = be16(bytesOf(file) + 16);
        pageSize = pageSize == 1 ? 65536 : pageSize;
        pageSize = isPageSize(pageSize) ? pageSize : 0;
    }
    Pages pages;
    pages.file = &file;
    const std::uint32_t committedPages = readLog(log, pageSize, pages.logged);
    pages.size = pageSize ? pageSize : kDefaultPageSize;
    const std::uint32_t filePages = static_cast<std::uint32_t>((file.size() + pages.size - 1) / pages.size);
    pages.count = committedPages ? committedPages : filePages;
    if (headerSound && !committedPages) {
        const Byte* h = bytesOf(file);
        // The header's page count holds only while it was written with the change counter; pages
        // it counts beyond the end of a cut-short file are lost ones.
        if (be32(h + 28) && be32(h + 24) == be32(h + 92))
            pages.count = be32(h + 28);
    }
    // No save of ours has more pages than this, whatever a damaged header or log claims.
    pages.count = std::min<std::uint32_t>(pages.count, static_cast<std::uint32_t>(kMaxFileBytes / pages.size));
    const Byte* first = pages.page(1);
    const bool firstSound = first && std::memcmp(first, kFileMagic, 16) == 0;
    const std::uint32_t reserved = firstSound ? first[20] : 0;
    pages.usable = pages.size - (pages.size - reserved >= kMinUsableBytes ? reserved : 0);

    std::set<std::uint32_t> claimed;
    if (firstSound)
        claimFreePages(pages, first, claimed);
    // Only the pages the file or the log holds are visited; those counted beyond them are lost,
    // and a count that is damage may claim far more of them than could be visited one by one.
    std::vector<std::uint32_t> held;
    const std::uint32_t inFile =
        std::min<std::uint32_t>(pages.count, static_cast<std::uint32_t>(file.size() / pages.size));
    for (std::uint32_t number = 1; number <= inFile; ++number)
        held.push_back(number);
    for (const auto& entry : pages.logged)
        if (entry.first > inFile && entry.first <= pages.count)
            held.push_back(entry.first);
    result.lostPages = static_cast<int>(pages.count - held.size());
    std::vector<std::uint32_t> unknown;
    for (std::uint32_t number : held) {
        if (claimed.count(number))
            continue;
        const Byte* page = pages.page(number);
        const std::size_t header = number == 1 ? kFileHeaderBytes : 0;
        const Byte kind = page[header];
        if (kind == kIndexLeaf || kind == kIndexInterior)
            readIndexPage(pages, page, header, result, claimed);
        else if (kind != kTableLeaf && kind != kTableInterior)
            unknown.push_back(number);
    }
    // Overflow pages are known only once the cells that own them are read.
    for (std::uint32_t number : unknown)
        result.lostPages += !claimed.count(number);
    return result;
}

} // namespace engine
