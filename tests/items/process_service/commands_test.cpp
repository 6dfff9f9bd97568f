// The process, sensor, service and supervision parameters' 76 commands: the
// slot and index each addresses and its one variable, as built and as
// registered. The host-failure sweep over the block's items, commands
// included, is in variables_test.cpp.
#include <iterator>
#include <vector>

#include "items/display_access/parameter_commands.h"
#include "items/process_service/process_service_ids.h"

namespace ddm {
namespace {

using namespace item;
using test::kRead;
using test::kWrite;
using test::ParameterCommand;
using test::slot;

using test::kFirst;
using test::kFirstAfter;
using test::kLast;
using test::kLastBefore;

// Compares a hand-written table of commands, each row giving an id, slot, index, operation and
// variable, with the commands the module builds and registers. The first test checks the rows one
// at a time and then sets their ids against those of the registered table, so an added or dropped
// command fails just as a wrong address does. The second test takes the same rows and checks how
// the indexes relate: no two reads may collide, and a write must match the entry one id below it.
// The first test needs the rows in the order of the registered table.
class ProcessServiceCommands : public test::ParameterCommands {};

// clang-format off
const ParameterCommand kCommands[] = {
    {read_PROCPARAASSIGNLOWFLOW, slot(1), 145, kRead, PROCPARAASSIGNLOWFLOW},
    {write_PROCPARAASSIGNLOWFLOW, slot(1), 145, kWrite, PROCPARAASSIGNLOWFLOW},
    {read_PROCPARAFIXOPNDENSITY, slot(1), 141, kRead, PROCPARAFIXOPNDENSITY},
    {write_PROCPARAFIXOPNDENSITY, slot(1), 141, kWrite, PROCPARAFIXOPNDENSITY},
    {read_PROCPARAFIXOPNTEMPERATURE, slot(1), 143, kRead, PROCPARAFIXOPNTEMPERATURE},
    {write_PROCPARAFIXOPNTEMPERATURE, slot(1), 143, kWrite, PROCPARAFIXOPNTEMPERATURE},
    {read_PROCPARAFIXREFDENSITY, slot(1), 142, kRead, PROCPARAFIXREFDENSITY},
    {write_PROCPARAFIXREFDENSITY, slot(1), 142, kWrite, PROCPARAFIXREFDENSITY},
    {read_PROCPARAGASMODE, slot(1), 140, kRead, PROCPARAGASMODE},
    {write_PROCPARAGASMODE, slot(1), 140, kWrite, PROCPARAGASMODE},
    {read_PROCPARALOWFLOWCUTHYST, slot(1), 147, kRead, PROCPARALOWFLOWCUTHYST},
    {write_PROCPARALOWFLOWCUTHYST, slot(1), 147, kWrite, PROCPARALOWFLOWCUTHYST},
    {read_PROCPARAMATINGPIPE, slot(1), 144, kRead, PROCPARAMATINGPIPE},
    {write_PROCPARAMATINGPIPE, slot(1), 144, kWrite, PROCPARAMATINGPIPE},
    {read_SENSVORTEXPARAAMPLIFICATION, slot(1), 155, kRead, SENSVORTEXPARAAMPLIFICATION},
    {write_SENSVORTEXPARAAMPLIFICATION, slot(1), 155, kWrite, SENSVORTEXPARAAMPLIFICATION},
    {read_SENSVORTEXPARACALFACTOR, slot(1), 150, kRead, SENSVORTEXPARACALFACTOR},
    {write_SENSVORTEXPARACALFACTOR, slot(1), 150, kWrite, SENSVORTEXPARACALFACTOR},
    {read_SENSVORTEXPARACALIBDIAMETER, slot(1), 153, kRead, SENSVORTEXPARACALIBDIAMETER},
    {write_SENSVORTEXPARACALIBDIAMETER, slot(1), 153, kWrite, SENSVORTEXPARACALIBDIAMETER},
    {read_SENSVORTEXPARAFILTERHIGHPASSVALFREQ, slot(1), 157, kRead, SENSVORTEXPARAFILTERHIGHPASSVALFREQ},
    {write_SENSVORTEXPARAFILTERHIGHPASSVALFREQ, slot(1), 157, kWrite, SENSVORTEXPARAFILTERHIGHPASSVALFREQ},
    {read_SENSVORTEXPARAFILTERLOWPASSVALFREQ, slot(1), 156, kRead, SENSVORTEXPARAFILTERLOWPASSVALFREQ},
    {write_SENSVORTEXPARAFILTERLOWPASSVALFREQ, slot(1), 156, kWrite, SENSVORTEXPARAFILTERLOWPASSVALFREQ},
    {read_SENSVORTEXPARAMATERIALTEMPCOEFF, slot(1), 154, kRead, SENSVORTEXPARAMATERIALTEMPCOEFF},
    {write_SENSVORTEXPARAMATERIALTEMPCOEFF, slot(1), 154, kWrite, SENSVORTEXPARAMATERIALTEMPCOEFF},
    {read_SENSVORTEXPARASENSORBODYTYPE, slot(1), 152, kRead, SENSVORTEXPARASENSORBODYTYPE},
    {write_SENSVORTEXPARASENSORBODYTYPE, slot(1), 152, kWrite, SENSVORTEXPARASENSORBODYTYPE},
    {read_SERVICEVORTEXCURRENTDIFFSV, slot(1), 176, kRead, SERVICEVORTEXCURRENTDIFFSV},
    {read_SERVICEVORTEXCURRENTSV1, slot(1), 174, kRead, SERVICEVORTEXCURRENTSV1},
    {read_SERVICEVORTEXCURRENTSV2, slot(1), 175, kRead, SERVICEVORTEXCURRENTSV2},
    {read_SERVICEVORTEXDSCRESONANCEFREQALARM, slot(1), 181, kRead, SERVICEVORTEXDSCRESONANCEFREQALARM},
    {write_SERVICEVORTEXDSCRESONANCEFREQALARM, slot(1), 181, kWrite, SERVICEVORTEXDSCRESONANCEFREQALARM},
    {read_SERVICEVORTEXHIGHERFREQALARM, slot(1), 182, kRead, SERVICEVORTEXHIGHERFREQALARM},
    {write_SERVICEVORTEXHIGHERFREQALARM, slot(1), 182, kWrite, SERVICEVORTEXHIGHERFREQALARM},
    {read_SERVICEVORTEXMAXDIFFSV, slot(1), 179, kRead, SERVICEVORTEXMAXDIFFSV},
    {read_SERVICEVORTEXMAXFREQ, slot(1), 183, kRead, SERVICEVORTEXMAXFREQ},
    {read_SERVICEVORTEXMAXSV1CHANGE, slot(1), 177, kRead, SERVICEVORTEXMAXSV1CHANGE},
    {read_SERVICEVORTEXMAXSV2CHANGE, slot(1), 178, kRead, SERVICEVORTEXMAXSV2CHANGE},
    {read_SERVICEVORTEXWARNLEVEL, slot(1), 180, kRead, SERVICEVORTEXWARNLEVEL},
    {write_SERVICEVORTEXWARNLEVEL, slot(1), 180, kWrite, SERVICEVORTEXWARNLEVEL},
    {read_STDVOLFLOW, slot(1), 212, kRead, STDVOLFLOW},
    {read_SUPERVISIONALARMDELAY, slot(1), 164, kRead, SUPERVISIONALARMDELAY},
    {write_SUPERVISIONALARMDELAY, slot(1), 164, kWrite, SUPERVISIONALARMDELAY},
    {read_SUPERVISIONASSIGNSYSERROR, slot(1), 160, kRead, SUPERVISIONASSIGNSYSERROR},
    {write_SUPERVISIONASSIGNSYSERROR, slot(1), 160, kWrite, SUPERVISIONASSIGNSYSERROR},
    {read_SUPERVISIONCATEGORYSYSERROR, slot(1), 161, kRead, SUPERVISIONCATEGORYSYSERROR},
    {write_SUPERVISIONCATEGORYSYSERROR, slot(1), 161, kWrite, SUPERVISIONCATEGORYSYSERROR},
    {read_SUPERVISIONOPERATIONHOURS, slot(1), 167, kRead, SUPERVISIONOPERATIONHOURS},
    {read_SUPERVISIONOPERATIONHOURSSINCERESET, slot(1), 168, kRead, SUPERVISIONOPERATIONHOURSSINCERESET},
    {read_SUPERVISIONPRESENTSYSCONDSTRING, slot(1), 158, kRead, SUPERVISIONPRESENTSYSCONDSTRING},
    {read_SUPERVISIONPREVIOUSSYSCONDSTRING, slot(1), 159, kRead, SUPERVISIONPREVIOUSSYSCONDSTRING},
    {read_SUPERVISIONRST, slot(1), 165, kRead, SUPERVISIONRST},
    {write_SUPERVISIONRST, slot(1), 165, kWrite, SUPERVISIONRST},
    {read_SUPERVISIONRSTFCTBLOCKFAILURE, slot(1), 166, kRead, SUPERVISIONRSTFCTBLOCKFAILURE},
    {write_SUPERVISIONRSTFCTBLOCKFAILURE, slot(1), 166, kWrite, SUPERVISIONRSTFCTBLOCKFAILURE},
    {read_SUPERVISIONSIMFAILSAFEMODE, slot(1), 169, kRead, SUPERVISIONSIMFAILSAFEMODE},
    {write_SUPERVISIONSIMFAILSAFEMODE, slot(1), 169, kWrite, SUPERVISIONSIMFAILSAFEMODE},
    {read_SUPERVISIONSIMMEASVAR, slot(1), 170, kRead, SUPERVISIONSIMMEASVAR},
    {write_SUPERVISIONSIMMEASVAR, slot(1), 170, kWrite, SUPERVISIONSIMMEASVAR},
    {read_SUPERVISIONSIMVAL, slot(1), 171, kRead, SUPERVISIONSIMVAL},
    {write_SUPERVISIONSIMVAL, slot(1), 171, kWrite, SUPERVISIONSIMVAL},
    {read_SYSPARAFLOWDAMPING, slot(1), 149, kRead, SYSPARAFLOWDAMPING},
    {write_SYSPARAFLOWDAMPING, slot(1), 149, kWrite, SYSPARAFLOWDAMPING},
    {read_SYSPARAPOSITIVEZERORETURN, slot(1), 148, kRead, SYSPARAPOSITIVEZERORETURN},
    {write_SYSPARAPOSITIVEZERORETURN, slot(1), 148, kWrite, SYSPARAPOSITIVEZERORETURN},
    {read_SYSUNITARBITRARYVOL, slot(1), 127, kRead, SYSUNITARBITRARYVOL},
    {write_SYSUNITARBITRARYVOL, slot(1), 127, kWrite, SYSUNITARBITRARYVOL},
    {read_SYSUNITARBITRARYVOLFACTOR, slot(1), 128, kRead, SYSUNITARBITRARYVOLFACTOR},
    {write_SYSUNITARBITRARYVOLFACTOR, slot(1), 128, kWrite, SYSUNITARBITRARYVOLFACTOR},
    {read_SYSUNITDENSITY, slot(1), 96, kRead, SYSUNITDENSITY},
    {write_SYSUNITDENSITY, slot(1), 96, kWrite, SYSUNITDENSITY},
    {read_SYSUNITSTDVOLFLOW, slot(1), 213, kRead, SYSUNITSTDVOLFLOW},
    {write_SYSUNITSTDVOLFLOW, slot(1), 213, kWrite, SYSUNITSTDVOLFLOW},
    {read_SYSUNITTEMPERATURE, slot(1), 100, kRead, SYSUNITTEMPERATURE},
    {write_SYSUNITTEMPERATURE, slot(1), 100, kWrite, SYSUNITTEMPERATURE},
};
// clang-format on

TEST_F(ProcessServiceCommands, EachCommandAddressesItsParameterWithItsOneVariable) {
    // The 76 rows are 44 reads and 32 writes: 12 parameters, such as STDVOLFLOW and
    // SERVICEVORTEXMAXFREQ, have a read command only. A row lost from the table stops the test
    // here, before the longer comparison below.
    ASSERT_EQ(std::size(kCommands), 76u);
    // Collects the ids in row order, which the comparison at the end needs as much as the ids
    // themselves.
    std::vector<DDLong> ids;
    for (const ParameterCommand& c : kCommands) {
        expectCommand(c);
        ids.push_back(c.id);
    }
    // Every command of the block's ranges is here, addressed.
    std::vector<DDLong> inTable = tableCommands(kFirst, kLastBefore);
    // The block is two ranges with a foreign id between them, so the table is asked twice. The
    // upper range has to go behind the lower one, or the joined list would not be in the order of
    // the rows.
    for (DDLong id : tableCommands(kFirstAfter, kLast)) inTable.push_back(id);
    // Vectors compare by length and element by element, so this fails on a command registered but
    // not listed, on one listed but not registered, on a duplicate row and on two rows swapped. A
    // new command in these ranges needs its row at the matching place in kCommands.
    EXPECT_EQ(inTable, ids);
}

// A read row is compared with the read indexes met so far and then remembered; a write row looks
// up the registered entry one id lower and must find its own index there. For SYSUNITDENSITY both
// sides give 96, for SYSUNITTEMPERATURE both give 100.
TEST_F(ProcessServiceCommands, AParametersReadAndWriteShareTheirIndex) {
    // The slot-1 indexes follow neither the item order nor each other: each
    // parameter has its own, and its write command uses its read command's.
    std::vector<DDLong> indexes;
    for (const ParameterCommand& c : kCommands) {
        if (c.operation == kRead) {
            // The scan has to come before the push below: an index stored first would meet itself
            // and each read row would fail. The failure message carries the id, as an index alone
            // would not tell which of the two rows is meant.
            for (DDLong seen : indexes) EXPECT_NE(seen, c.index) << c.id;
            indexes.push_back(c.index);
            continue;
        }
        // This relies on a write command's id directly following the id of its read command. It
        // asks the registered table and not the previous row of kCommands, so the write is held
        // against the addressing that is registered.
        const CommandEntry* reading = commandEntry(c.id - 1);
        // The lookup can yield null and the next line dereferences it, so the test must stop here
        // instead of only recording a failure.
        ASSERT_NE(reading, nullptr) << c.id;
        EXPECT_EQ(reading->addressing.index, c.index) << c.id;
    }
    // Only read rows reach the push above, so the size is the number of reads, 76 commands less 32
    // writes. A write row marked as a read by mistake would raise it.
    EXPECT_EQ(indexes.size(), 44u);  // one per parameter that has commands
}

}  // namespace
}  // namespace ddm
