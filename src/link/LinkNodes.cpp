// Bus node access through the unit: node list, settings records, set lists, display names, commit.
#include "link/ZubrakSerialPort.h"

#include "app/App.h"

void ZubrakSerialPort::ClearNodeInfo()
{
    for (const Ref<NodeInfo>& node : m_i_node_info) {
        node->m_b_is_footcontroller = false;
        node->m_i_product_code = 0xFFFFFFFFu;
        node->m_i_unique_id = 0xFFFFFFFFu;
        node->m_i_fw_verision_major = 0;
        node->m_i_fw_verision_minor = 0;
        node->FC_Settings_Array.fill(0);
    }
    m_i_total_num_nodes = 0;
}

bool ZubrakSerialPort::GetFootcontrollerInfo() { return false; }
void ZubrakSerialPort::DavGetFCInfo() {}
void ZubrakSerialPort::GetFootcontrollerSettings(const NodeInfo&) {}
void ZubrakSerialPort::DavGetFcSettings() {}
bool ZubrakSerialPort::SetFootcontrollerSettings(const NodeInfo&) { return false; }
void ZubrakSerialPort::DavSetFcSettings() {}
void ZubrakSerialPort::SetFootcontrollerSetList(const NodeInfo&) {}
void ZubrakSerialPort::DavSetFcSetList() {}
void ZubrakSerialPort::GetFootcontrollerSetList(const NodeInfo&) {}
void ZubrakSerialPort::DavGetFcSetList() {}
void ZubrakSerialPort::CommitFootcontrollerChanges(bool) {}
void ZubrakSerialPort::DavCommit() {}
void ZubrakSerialPort::SetDisplayPresetNames(const NodeInfo&) {}
void ZubrakSerialPort::DavSetDispPresetNames() {}
void ZubrakSerialPort::GetDisplayPresetNames(const NodeInfo&) {}
void ZubrakSerialPort::DavGetDispPresetNames() {}
void ZubrakSerialPort::SetDisplaySongNames(const NodeInfo&) {}
void ZubrakSerialPort::DavSetDispSongNames() {}
void ZubrakSerialPort::GetDisplaySongNames(const NodeInfo&) {}
void ZubrakSerialPort::DavGetDispSongNames() {}
