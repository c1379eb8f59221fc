// Every assignment there is. The assignment depends on the key word only
// through its 16-bit value, and a value above 32767 has none, so the 32,768
// values 0 to 32767 are all of them. For each, the six files of a run are
// made from fixed templates, and one digest of all their bytes, value after
// value, is compared with the digest committed below. Any change of any
// printed byte of any assignment changes it.
//
// The committed digest was made with the earlier, file-bound writers: the
// six files of each value written to a folder and read back. The bytes made
// in memory must give the same.
//
// The digest is FNV-1a of 64 bits: not a protection against a forger, but
// an accidental change of the output passes it with a chance of 2^-64.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generator/generator.h"

namespace zerizo {
namespace {

constexpr std::uint64_t committed_digest = 0xf4d2caf0d5d0bbb3ull;

class Fnv1a {
public:
    void add(const std::string& bytes)
    {
        for (const unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The template of variant n: two lines, CR LF.
std::string fixed_template(int variant)
{
    return "Sablona varianty " + std::to_string(variant) + "\r\nDruhy radek\r\n";
}

TEST(AssignmentSweep, EveryKeyWordValueGivesTheCommittedFiles)
{
    Fnv1a digest;
    for (unsigned value = 0; value <= 32767; ++value) {
        Assignment a;
        ASSERT_EQ(make_assignment(static_cast<std::uint16_t>(value), a), std::nullopt)
            << "value " << value;
        const std::string sheet =
            text_report_bytes(a, fixed_template(static_cast<int>(variant_number(a.variant))));
        // zerizo_s.txt, zerizo_z.txt and zerizo_st.txt, the growing one new.
        for (int copy = 0; copy < 3; ++copy)
            digest.add(sheet);
        digest.add(data_file_bytes(a, OpenMode::create));            // zerizo_u.dat
        digest.add(data_file_bytes(a, OpenMode::append_or_create));  // zerizo_v.dat, new
        digest.add(data_file_bytes(a, OpenMode::create));            // zerizo_uc.dat
    }
    EXPECT_EQ(digest.value(), committed_digest) << std::hex << digest.value();
}

// The fields of three assignments, bit for bit: the extended-precision
// evaluation and the single rounding of every step decide the last bits,
// which the printed four digits hide almost always. Fields of other
// variants stay 0.
struct PinnedField {
    const char* name;
    double Assignment::*field;
    double bits;
};

// The 64 bits of a double (std::bit_cast, which emscripten's C++ library
// lacks).
std::uint64_t bits_of(double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

#define F(name) #name, &Assignment::name

#ifndef ZERIZO_EXTENDED_DOUBLE
// Evaluated with a significand of 64 bits or more (x87 80-bit, IEEE quad).
const std::vector<PinnedField> abc = {
    {F(f), 0x1.60cbb88a0f584p+9},        {F(GAMA), 0x1.a63c24380a735p+24},
    {F(h), 0x1.ab754c9777dfdp-6},        {F(h_b), 0x1.8027cbfff4d53p+3},
    {F(I), 0x1.6b7c9940ae4ccp+2},        {F(Jmax), 0x1.f503bc86b3e68p+19},
    {F(Jmin), 0x1.6ebaecdab923p+10},     {F(ALFA), 0x1.15a275bdccb29p+8},
    {F(ALFA_h), 0x1.cf9530b3e3f57p+2},   {F(fi_J0), 0x1.921f950d82fd6p-1},
    {F(fi_Jmin), -0x1.6630d95098223p-3}, {F(abs_Jmin_J0), 0x1.24ca3e635aca5p-3},
    {F(fi_I), 0},                        {F(psi), 0x1.ebabcb61a905fp-1},
    {F(f1), 0x1.e2c0b2e334f1dp+6},       {F(Z_l), 0x1.abe02ce926a51p-8},
    {F(fi_Z_l), 0x1.921f950d82fd6p-1},   {F(Ref_l), 0x1.2e8dd8c76bf4p-8},
    {F(Rss_l), 0x1.4e272e71bae7dp-11},   {F(Li_l), 0x1.1787c1b293165p-20},
    {F(Ref_Rss), 0x1.cf95433ae3436p+2},  {F(P_l), 0x1.30faab0ef8e0cp-4},
    {F(P1_l), 0},                        {F(Z1_l), 0},
    {F(fi_Z1_l), 0},                     {F(Ref1_l), 0},
    {F(Rss1_l), 0},                      {F(Li1_l), 0},
    {F(Ref1_Rss1), 0},                   {F(h1), 0},
    {F(b1), 0},                          {F(d), 0x1.d81a3f155126fp-9},
    {F(d1), 0x1.2a95776f23a1cp-10},
};

const std::vector<PinnedField> auu = {
    {F(f), 0x1.7e7e1c69e0d9bp+9},        {F(GAMA), 0x1.153a19a0609cfp+25},
    {F(h), 0x1.f623f1191bd53p-7},        {F(h_b), 0x1.72b68f39cbf01p+2},
    {F(I), 0x1.d7b7db0e17118p+2},        {F(Jmax), 0x1.4e1d168b55857p+0},
    {F(Jmin), 0x1.fd374f9daeb21p+13},    {F(ALFA), 0x1.4b4487ada0b41p+8},
    {F(ALFA_h), 0x1.44e3723483a6fp+2},   {F(fi_J0), 0},
    {F(fi_Jmin), -0x1.44e3def58251fp+2}, {F(abs_Jmin_J0), 0x1.3f9f72caeb56cp+0},
    {F(fi_I), -0x1.92268147383b8p-1},    {F(psi), 0x1.44e3def58251fp+2},
    {F(f1), 0x1.24fbf36e56f3ep+8},       {F(Z_l), 0x1.3f5d373364257p-8},
    {F(fi_Z_l), 0x1.92268147383b8p-1},   {F(Ref_l), 0x1.c3a02ad18c603p-9},
    {F(Rss_l), 0x1.63e741a7c555ap-11},   {F(Li_l), 0x1.80e7067e6388ap-21},
    {F(Ref_Rss), 0x1.44da4b60c88a6p+2},  {F(P_l), 0x1.7f5b829e6274p-4},
    {F(P1_l), 0x1.e4e8f7b1a4937p-6},     {F(Z1_l), 0},
    {F(fi_Z1_l), 0},                     {F(Ref1_l), 0x1.6514aa090edabp-7},
    {F(Rss1_l), 0},                      {F(Li1_l), 0},
    {F(Ref1_Rss1), 0},                   {F(h1), 0},
    {F(b1), 0},                          {F(d), 0x1.8baafcd04c1eep-9},
    {F(d1), 0},
};

const std::vector<PinnedField> a_only = {
    {F(f), 0x1.5b8f6747b8051p+9},        {F(GAMA), 0x1.0b77bc7c3dc8ap+25},
    {F(h), 0x1.1b5cc3688c15ap-6},        {F(h_b), 0x1.0a3a7ff34b46dp+3},
    {F(I), 0x1.48d61c416e7a3p-2},        {F(Jmax), 0x1.08afe69e8e8c2p+16},
    {F(Jmin), 0x1.4c88f70c09067p-11},    {F(ALFA), 0x1.362ba7288566bp+8},
    {F(ALFA_h), 0x1.5752a63bc9d25p+2},   {F(fi_J0), 0x1.5752fedb7d8bfp+2},
    {F(fi_Jmin), 0},                     {F(abs_Jmin_J0), 0},
    {F(fi_I), 0x1.250e56f3d0cf5p+2},     {F(psi), 0x1.5752fedb7d8bfp+2},
    {F(f1), 0},                          {F(Z_l), 0x1.8a73180777f44p-8},
    {F(fi_Z_l), 0x1.92253f3d65e5p-1},    {F(Ref_l), 0x1.16e7fc0bb4b27p-8},
    {F(Rss_l), 0x1.9ff51317d413dp-11},   {F(Li_l), 0x1.059615a4980d9p-20},
    {F(Ref_Rss), 0x1.574deb974276fp+2},  {F(P_l), 0x1.cc30d6ac1e53dp-13},
    {F(P1_l), 0},                        {F(Z1_l), 0x1.37d7e7ad5784dp-6},
    {F(fi_Z1_l), 0x1.921fb54442d08p-1},  {F(Ref1_l), 0x1.b9035cdcddc6ap-7},
    {F(Rss1_l), 0x1.9ff51317d413dp-11},  {F(Li1_l), 0x1.4adf8a3b612b8p-22},
    {F(Ref1_Rss1), 0x1.0f6ba8c43953dp+4}, {F(h1), 0x1.7584257b2bd06p-6},
    {F(b1), 0x1.672a6a35a1c7cp-9},       {F(d), 0x1.a69498ddba4fbp-9},
    {F(d1), 0},
};

#else
// Evaluated in double, where long double is no wider: the inputs and many
// results differ in their last bits, while every printed byte, the sweep
// above, stays the same.
const std::vector<PinnedField> abc = {
    {F(f), 0x1.60cbb88a0f582p+9}, {F(GAMA), 0x1.a63c24380a731p+24},
    {F(h), 0x1.ab754c9777dfep-6}, {F(h_b), 0x1.8027cbfff4d52p+3},
    {F(I), 0x1.6b7c9940ae4ccp+2}, {F(Jmax), 0x1.f503bc86b3e61p+19},
    {F(Jmin), 0x1.6ebaecdab9236p+10}, {F(ALFA), 0x1.15a275bdccb27p+8},
    {F(ALFA_h), 0x1.cf9530b3e3f55p+2}, {F(fi_J0), 0x1.921f950d82fd6p-1},
    {F(fi_Jmin), -0x1.6630d950981e4p-3}, {F(abs_Jmin_J0), 0x1.24ca3e635acafp-3},
    {F(fi_I), 0}, {F(psi), 0x1.ebabcb61a904fp-1},
    {F(f1), 0x1.e2c0b2e334f1fp+6}, {F(Z_l), 0x1.abe02ce926a5p-8},
    {F(fi_Z_l), 0x1.921f950d82fd6p-1}, {F(Ref_l), 0x1.2e8dd8c76bf3fp-8},
    {F(Rss_l), 0x1.4e272e71bae7dp-11}, {F(Li_l), 0x1.1787c1b293166p-20},
    {F(Ref_Rss), 0x1.cf95433ae3435p+2}, {F(P_l), 0x1.30faab0ef8e0bp-4},
    {F(P1_l), 0}, {F(Z1_l), 0},
    {F(fi_Z1_l), 0}, {F(Ref1_l), 0},
    {F(Rss1_l), 0}, {F(Li1_l), 0},
    {F(Ref1_Rss1), 0}, {F(h1), 0},
    {F(b1), 0}, {F(d), 0x1.d81a3f1551272p-9},
    {F(d1), 0x1.2a95776f23a1ep-10},
};

const std::vector<PinnedField> auu = {
    {F(f), 0x1.7e7e1c69e0d9ap+9}, {F(GAMA), 0x1.153a19a0609d4p+25},
    {F(h), 0x1.f623f1191bd5p-7}, {F(h_b), 0x1.72b68f39cbf01p+2},
    {F(I), 0x1.d7b7db0e1710fp+2}, {F(Jmax), 0x1.4e1d168b55857p+0},
    {F(Jmin), 0x1.fd374f9daeb1ap+13}, {F(ALFA), 0x1.4b4487ada0b44p+8},
    {F(ALFA_h), 0x1.44e3723483a7p+2}, {F(fi_J0), 0},
    {F(fi_Jmin), -0x1.44e3def58252p+2}, {F(abs_Jmin_J0), 0x1.3f9f72caeb568p+0},
    {F(fi_I), -0x1.92268147383b8p-1}, {F(psi), 0x1.44e3def58252p+2},
    {F(f1), 0x1.24fbf36e56f3cp+8}, {F(Z_l), 0x1.3f5d373364257p-8},
    {F(fi_Z_l), 0x1.92268147383b8p-1}, {F(Ref_l), 0x1.c3a02ad18c603p-9},
    {F(Rss_l), 0x1.63e741a7c5558p-11}, {F(Li_l), 0x1.80e7067e6388bp-21},
    {F(Ref_Rss), 0x1.44da4b60c88a8p+2}, {F(P_l), 0x1.7f5b829e62731p-4},
    {F(P1_l), 0x1.e4e8f7b1a4926p-6}, {F(Z1_l), 0},
    {F(fi_Z1_l), 0}, {F(Ref1_l), 0x1.6514aa090edadp-7},
    {F(Rss1_l), 0}, {F(Li1_l), 0},
    {F(Ref1_Rss1), 0}, {F(h1), 0},
    {F(b1), 0}, {F(d), 0x1.8baafcd04c1eap-9},
    {F(d1), 0},
};

const std::vector<PinnedField> a_only = {
    {F(f), 0x1.5b8f6747b8052p+9}, {F(GAMA), 0x1.0b77bc7c3dc86p+25},
    {F(h), 0x1.1b5cc3688c15cp-6}, {F(h_b), 0x1.0a3a7ff34b46ep+3},
    {F(I), 0x1.48d61c416e7a9p-2}, {F(Jmax), 0x1.08afe69e8e8c4p+16},
    {F(Jmin), 0x1.4c88f70c09069p-11}, {F(ALFA), 0x1.362ba72885669p+8},
    {F(ALFA_h), 0x1.5752a63bc9d25p+2}, {F(fi_J0), 0x1.5752fedb7d8bfp+2},
    {F(fi_Jmin), 0}, {F(abs_Jmin_J0), 0},
    {F(fi_I), 0x1.250e56f3d0cf5p+2}, {F(psi), 0x1.5752fedb7d8bfp+2},
    {F(f1), 0}, {F(Z_l), 0x1.8a73180777f47p-8},
    {F(fi_Z_l), 0x1.92253f3d65e5p-1}, {F(Ref_l), 0x1.16e7fc0bb4b29p-8},
    {F(Rss_l), 0x1.9ff51317d414p-11}, {F(Li_l), 0x1.059615a4980dbp-20},
    {F(Ref_Rss), 0x1.574deb974276fp+2}, {F(P_l), 0x1.cc30d6ac1e551p-13},
    {F(P1_l), 0}, {F(Z1_l), 0x1.37d7e7ad5785p-6},
    {F(fi_Z1_l), 0x1.921fb54442d08p-1}, {F(Ref1_l), 0x1.b9035cdcddc6ep-7},
    {F(Rss1_l), 0x1.9ff51317d414p-11}, {F(Li1_l), 0x1.4adf8a3b612b9p-22},
    {F(Ref1_Rss1), 0x1.0f6ba8c43953ep+4}, {F(h1), 0x1.7584257b2bd08p-6},
    {F(b1), 0x1.672a6a35a1c7cp-9}, {F(d), 0x1.a69498ddba4fdp-9},
    {F(d1), 0},
};

#endif

#undef F

TEST(AssignmentSweep, FieldsOfThreeAssignmentsBitForBit)
{
    const struct {
        const char* key_word;
        unsigned variant;
        const std::vector<PinnedField>& fields;
    } cases[] = {{"ABC", 1, abc}, {"AUU", 2, auu}, {"A", 3, a_only}};
    for (const auto& c : cases) {
        Assignment a;
        ASSERT_EQ(make_assignment(*key_word_value(c.key_word), a), std::nullopt);
        EXPECT_EQ(variant_number(a.variant), c.variant) << c.key_word;
        for (const PinnedField& pin : c.fields) {
            char got[40];
            char want[40];
            std::snprintf(got, sizeof got, "%a", a.*pin.field);
            std::snprintf(want, sizeof want, "%a", pin.bits);
            EXPECT_EQ(bits_of(a.*pin.field), bits_of(pin.bits))
                << c.key_word << " " << pin.name << ": " << got << " instead of " << want;
        }
    }
}

}  // namespace
}  // namespace zerizo
