#pragma once
// Zip archives made in the tests: each entry stored or deflated (by zlib),
// with the layout every zip writer uses, so that a test can damage any part.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ziptest {

struct File {
  std::string name;
  std::string data;
  bool deflated = true;
  // Written in the local header only, as Info-ZIP writes its time stamps:
  // the directory's extra field is empty.
  std::string localExtra = {};
};

inline void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

inline std::string RawDeflate(std::string_view data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

inline std::uint32_t Crc(std::string_view data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Local headers and data, then the central directory, then its end record.
inline std::string MakeZip(const std::vector<File>& files) {
  std::string out;
  std::string directory;
  for (const File& file : files) {
    const std::string packed = file.deflated ? RawDeflate(file.data) : file.data;
    const auto offset = static_cast<std::uint32_t>(out.size());
    auto common = [&](std::string& to, std::size_t extraLength) {
      Put16(to, 20);  // version needed
      Put16(to, 0);   // flags
      Put16(to, file.deflated ? 8 : 0);
      Put32(to, 0);  // time and date
      Put32(to, Crc(file.data));
      Put32(to, static_cast<std::uint32_t>(packed.size()));
      Put32(to, static_cast<std::uint32_t>(file.data.size()));
      Put16(to, static_cast<std::uint32_t>(file.name.size()));
      Put16(to, static_cast<std::uint32_t>(extraLength));
    };
    Put32(out, 0x04034B50);
    common(out, file.localExtra.size());
    out += file.name;
    out += file.localExtra;
    out += packed;
    Put32(directory, 0x02014B50);
    Put16(directory, 20);  // made by
    common(directory, 0);
    Put16(directory, 0);  // comment
    Put16(directory, 0);  // disk
    Put16(directory, 0);  // internal attributes
    Put32(directory, 0);  // external attributes
    Put32(directory, offset);
    directory += file.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(files.size()));
  Put16(out, static_cast<std::uint32_t>(files.size()));
  Put32(out, static_cast<std::uint32_t>(directory.size()));
  Put32(out, directoryOffset);
  Put16(out, 0);  // comment
  return out;
}

}  // namespace ziptest
