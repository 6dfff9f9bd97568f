// Texts whose home is an identification item and that other items carry too.
#pragma once

namespace ddm::items::texts {

// The help of the software revision (id_phys_software_rev, phys_software_rev).
inline constexpr char kSoftwareRevisionHelp[] =
    "This revision corresponds to the software or firmware that is embedded   in the Field Device."
    "  |de|Diese Revision entspricht der im Feldgerät integrierten Software oder Firmware."
    "  |fr|Cette révision correspond au logiciel ou au micrologiciel intégré dans l'appareil de terrain."
    "  |it|Questa revisione corrisponde al software o al firmware integrato nel dispositivo da campo."
    "  |es|Esta revisión corresponde al software o firmware integrado en el aparato de campo.";

}  // namespace ddm::items::texts
