#include "byte_writer.h"
#include <fstream>
#include <stdexcept>

void ByteWriter::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(written.data()), std::streamsize(written.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}
