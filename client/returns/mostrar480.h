// Showing the first entry screen of a model 480 return: what the returns
// window calls for a stored 480 return and for a new one, once gDecResumen
// holds the return and the returns window has closed.
#pragma once

void MostrarFrmDatos480a();
