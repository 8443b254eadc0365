#include "support/jpeg_writer.h"

#include <cstdlib>

std::vector<jpeg_scan_info> progressiveScans(size_t scans) {
    std::vector<jpeg_scan_info> script;
    for (int bit = 10; bit >= 0; --bit) {
        for (int c = 0; c < 3; ++c) script.push_back({1, {c}, 0, 0, bit == 10 ? 0 : bit + 1, bit});
    }
    for (int k = 1; k < 64; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int bit = 10; bit >= 0; --bit)
                script.push_back({1, {c}, k, k, bit == 10 ? 0 : bit + 1, bit});
        }
    }
    if (scans < script.size()) script.resize(scans);
    return script;
}

std::vector<unsigned char> writeJpeg(const JpegShape& shape, JSAMPLE (*sample)(int i, int y)) {
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = static_cast<JDIMENSION>(shape.width);
    info.image_height = static_cast<JDIMENSION>(shape.height);
    info.input_components = shape.components;
    info.in_color_space = shape.space;
    jpeg_set_defaults(&info);
    if (shape.fullChroma) {
        for (int c = 0; c < shape.components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    if (!shape.scans.empty()) {
        info.scan_info = shape.scans.data();
        info.num_scans = static_cast<int>(shape.scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(shape.width * shape.components));
    for (int y = 0; y < shape.height; ++y) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = sample(static_cast<int>(i), y);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> out(mem, mem + size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}
