#include "byte_writer.h"
#include <fstream>
#include <stdexcept>

void ByteWriter::save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}
