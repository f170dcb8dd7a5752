// Showing the returns window of the declarant held in gDecResumen: what the
// main window's recent items, Open with one declarant, the declarant windows
// and the return windows call once they have filled gDecResumen and closed
// their own window.
#pragma once

void MostrarFrmDecResumen();
