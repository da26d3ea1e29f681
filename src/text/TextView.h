#pragma once

#include <ios>
#include <streambuf>
#include <string>

// A stream buffer that reads a string in place, for a reader that takes a
// stream: unlike a string stream it makes no copy, which for a course file of
// tens of megabytes is as much memory again at the moment the faces are built.
// It seeks as a string stream does for reading. The string must outlive it
// and stay unchanged.
class TextView : public std::streambuf {
public:
    explicit TextView(const std::string& text)
    {
        // The get area is only read, never written through.
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override
    {
        const off_type size = egptr() - eback();
        off_type base = 0;
        if (from == std::ios_base::cur) {
            base = gptr() - eback();
        } else if (from == std::ios_base::end) {
            base = size;
        }
        const off_type target = base + offset;
        if ((which & std::ios_base::in) == 0 || target < 0 || target > size) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};
