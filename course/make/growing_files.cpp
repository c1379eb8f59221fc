/*
 * Wraps the calls on an open file so that an error code becomes a sentence for a person, and keeps
 * `end` in step with the size of the file. One of the two open functions comes first: it sets the
 * path and kind that messages and append depend on, and reads the size where appending starts.
 * Appending does not wait for the disk; that takes a separate sync.
 */
#include "course/make/growing_files.h"

#include "common/stop_message.h"
#include "course/base/files.h"
#include "generator/output/output_file.h"

namespace zerizo::course {

namespace {

// "sbírku kurz/zerizo_v.dat nelze zapsat: disk je plný"
std::string cannot(const GrowingFile& file, std::string_view operation, int error)
{
    const std::string name = text_of(file.path);
    std::string message = file.collection ? "sbírku " : "soubor ";
    message += name;
    message += " nelze ";
    message += operation;
    message += ": ";
    message += error_cause(error, name);
    return message;
}

Problem size_of(GrowingFile& file)
{
    if (const int err = file.file.size(file.end))
        return cannot(file, "číst", err);
    return {};
}

}  // namespace

Problem open_collection(GrowingFile& file, const std::filesystem::path& path)
{
    file.path = path;
    file.collection = true;
    if (const Outcome stop = open_append_or_create(file.file, text_of(path), place::report_open))
        return cannot(file, "otevřít", stop->error);
    // Asked only after opening, which may have cut the file; an earlier size would put the next
    // block behind a gap.
    return size_of(file);
}

Problem open_table(GrowingFile& file, const std::filesystem::path& path, std::uint64_t whole)
{
    file.path = path;
    file.collection = false;
    if (const int err = file.file.open_or_make(text_of(path)))
        return cannot(file, "otevřít", err);
    if (Problem problem = size_of(file))
        return problem;
    // With `whole` 120, a file of 150 bytes loses its last 30; a shorter file is not lengthened.
    if (file.end > whole) {
        if (const int err = file.file.resize(whole))
            return cannot(file, "zkrátit", err);
        file.end = whole;
    }
    return {};
}

Problem read_behind(GrowingFile& file, std::uint64_t from, std::string& behind)
{
    behind.clear();
    if (from >= file.end)
        return {};
    if (const int err = file.file.read_from(from, behind))
        return cannot(file, "číst", err);
    return {};
}

Problem write_in_place(GrowingFile& file, std::uint64_t at, std::string_view block)
{
    if (const int err = file.file.write_at(at, block))
        return cannot(file, "zapsat", err);
    // A block of 300 at 800 moves an end of 1000 to 1100; at 600 it leaves 1000.
    if (at + block.size() > file.end)
        file.end = at + block.size();
    return {};
}

Problem cut_back(GrowingFile& file, std::uint64_t length)
{
    if (const int err = file.file.resize(length))
        return cannot(file, "zkrátit", err);
    file.end = length;
    return {};
}

Problem append(GrowingFile& file, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const std::uint64_t start = file.end;
    // A table row needs no place reserved: one left cut is dropped by open_table, not completed.
    if (file.collection) {
        if (const int err = file.file.resize(start + bytes.size()))
            return cannot(file, "zapsat", err);
    }
    if (const int err = file.file.write_at(start, bytes)) {
        // What did go in is taken back where the disk lets it; what stays
        // is cut in a place of its own, which the next make makes whole.
        static_cast<void>(file.file.resize(start));
        return cannot(file, "zapsat", err);
    }
    // Moved only after the write succeeded, so after a failure the next append starts at the same
    // place.
    file.end = start + bytes.size();
    return {};
}

Problem sync(GrowingFile& file)
{
    if (const int err = file.file.sync())
        return cannot(file, "uložit na disk", err);
    return {};
}

Problem close(GrowingFile& file)
{
    // A file that is not open counts as closed, so closing twice is no problem.
    if (!file.file.is_open())
        return {};
    if (const int err = file.file.close())
        return cannot(file, "uzavřít", err);
    return {};
}

}  // namespace zerizo::course
