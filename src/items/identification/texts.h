// Texts whose home is an identification item and that other items carry too.
#pragma once

namespace ddm::items::identification::texts {

// The help of the software revision (id_phys_software_rev, phys_software_rev).
inline constexpr char kSoftwareRevisionHelp[] =
    "This revision corresponds to the software or firmware that is embedded   in the Field Device."
    "  |de|Software Revision: Revisionsstand der Software oder Firmware, die im Feldgerät vorhanden ist."
    "  |fr|Révision du logiciel ou du firmware intégré à l'appareil de terrain."
    "  |it|Versione del software o del firmware integrato nel dispositivo da campo."
    "  |es|Estado de la revisión del software o del firmware integrado en el aparato de campo.";

}  // namespace ddm::items::identification::texts
