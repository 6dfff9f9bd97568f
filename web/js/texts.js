// The panel's own words, in the five languages the device speaks. Every text
// of the device (labels, help, messages, values) comes from the server in the
// chosen language; these are only the page's own. One row a text, the
// languages in the order of LANGUAGES (the word table's, host/words.def);
// "{0}", "{1}" take what t() is given.
import { LANGUAGES } from './words.js';

export { LANGUAGES };

/* eslint-disable max-len */
const TEXTS = {
  title:            ['Device panel', 'Gerätebedienung', "Panneau de l'appareil", 'Pannello del dispositivo', 'Panel del equipo'],
  language:         ['Language', 'Sprache', 'Langue', 'Lingua', 'Idioma'],
  search:           ['Search', 'Suchen', 'Rechercher', 'Cerca', 'Buscar'],
  searchHint:       ['Find a parameter…', 'Parameter suchen…', 'Rechercher un paramètre…', 'Cerca un parametro…', 'Buscar un parámetro…'],
  searchResults:    ['Search results', 'Suchergebnisse', 'Résultats de la recherche', 'Risultati della ricerca', 'Resultados de la búsqueda'],
  noResults:        ['Nothing found.', 'Nichts gefunden.', 'Aucun résultat.', 'Nessun risultato.', 'No se ha encontrado nada.'],
  toolbar:          ['Data set and device', 'Datensatz und Gerät', 'Jeu de données et appareil', 'Set di dati e dispositivo', 'Conjunto de datos y equipo'],
  upload:           ['Upload: write the data set to the device', 'Upload: Datensatz in das Gerät schreiben', "Upload : écrire le jeu de données dans l'appareil", 'Upload: scrivere il set di dati nel dispositivo', 'Upload: escribir el conjunto de datos en el equipo'],
  download:         ['Download: read the device into the data set', 'Download: Gerät in den Datensatz lesen', "Download : lire l'appareil dans le jeu de données", 'Download: leggere il dispositivo nel set di dati', 'Download: leer el equipo en el conjunto de datos'],
  stepwise:         ['Step by step', 'Schrittweise', 'Pas à pas', 'Passo per passo', 'Paso a paso'],
  save:             ['Save data set', 'Datensatz speichern', 'Enregistrer le jeu de données', 'Salva set di dati', 'Guardar conjunto de datos'],
  load:             ['Load data set', 'Datensatz laden', 'Charger un jeu de données', 'Carica set di dati', 'Cargar conjunto de datos'],
  exportCsv:        ['Export as CSV', 'Als CSV exportieren', 'Exporter en CSV', 'Esporta in CSV', 'Exportar como CSV'],
  report:           ['Report', 'Bericht', 'Rapport', 'Rapporto', 'Informe'],
  compare:          ['Compare with the device', 'Mit dem Gerät vergleichen', "Comparer avec l'appareil", 'Confronta con il dispositivo', 'Comparar con el equipo'],
  reset:            ['Reset values to defaults', 'Werte auf Standardwerte zurücksetzen', 'Rétablir les valeurs par défaut', 'Ripristina i valori predefiniti', 'Restablecer los valores predeterminados'],
  resetDone:        ['Every value is back at its default.', 'Alle Werte stehen wieder auf ihrem Standardwert.', 'Toutes les valeurs sont revenues à leur valeur par défaut.', 'Tutti i valori sono tornati al valore predefinito.', 'Todos los valores han vuelto a su valor predeterminado.'],
  menus:            ['Menus', 'Menüs', 'Menus', 'Menu', 'Menús'],
  noMenu:           ['No menu is available in the present state.', 'Im aktuellen Zustand ist kein Menü verfügbar.', "Aucun menu n'est disponible dans l'état actuel.", 'Nessun menu disponibile nello stato attuale.', 'No hay ningún menú disponible en el estado actual.'],
  online:           ['Device (online)', 'Gerät (online)', 'Appareil (en ligne)', 'Dispositivo (online)', 'Equipo (en línea)'],
  offline:          ['Data set (offline)', 'Datensatz (offline)', 'Jeu de données (hors ligne)', 'Set di dati (offline)', 'Conjunto de datos (sin conexión)'],
  readOnly:         ['read-only', 'schreibgeschützt', 'lecture seule', 'sola lettura', 'solo lectura'],
  noValue:          ['no value', 'kein Wert', 'aucune valeur', 'nessun valore', 'sin valor'],
  helpOn:           ['Help on {0}', 'Hilfe zu {0}', 'Aide sur {0}', 'Guida su {0}', 'Ayuda sobre {0}'],
  name:             ['Name: {0}', 'Name: {0}', 'Nom : {0}', 'Nome: {0}', 'Nombre: {0}'],
  method:           ['Method', 'Methode', 'Méthode', 'Metodo', 'Método'],
  run:              ['Run', 'Ausführen', 'Exécuter', 'Esegui', 'Ejecutar'],
  read:             ['Read', 'Lesen', 'Lire', 'Leggi', 'Leer'],
  readTitle:        ['Read from the device', 'Aus dem Gerät lesen', "Lire depuis l'appareil", 'Leggi dal dispositivo', 'Leer del equipo'],
  enterCode:        ['Enter code…', 'Code eingeben…', 'Saisir le code…', 'Inserisci codice…', 'Introducir código…'],
  enterCodeFor:     ['Enter code… ({0})', 'Code eingeben… ({0})', 'Saisir le code… ({0})', 'Inserisci codice… ({0})', 'Introducir código… ({0})'],
  code:             ['Code', 'Code', 'Code', 'Codice', 'Código'],
  ok:               ['OK', 'OK', 'OK', 'OK', 'Aceptar'],
  cancel:           ['Cancel', 'Abbrechen', 'Annuler', 'Annulla', 'Cancelar'],
  abort:            ['Abort', 'Abbrechen', 'Abandonner', 'Interrompi', 'Interrumpir'],
  close:            ['Close', 'Schließen', 'Fermer', 'Chiudi', 'Cerrar'],
  nextStep:         ['Next step', 'Nächster Schritt', 'Étape suivante', 'Passo successivo', 'Paso siguiente'],
  runToEnd:         ['Run to the end', 'Bis zum Ende ausführen', "Exécuter jusqu'à la fin", 'Esegui fino alla fine', 'Ejecutar hasta el final'],
  running:          ['Running…', 'Läuft…', 'En cours…', 'In esecuzione…', 'En curso…'],
  pleaseWait:       ['Please wait ({0} s)…', 'Bitte warten ({0} s)…', 'Veuillez patienter ({0} s)…', 'Attendere ({0} s)…', 'Espere, por favor ({0} s)…'],
  next:             ['Next: {0}', 'Als Nächstes: {0}', 'Ensuite : {0}', 'Prossimo: {0}', 'A continuación: {0}'],
  entries:          ['Entries: {0} of {1}', 'Einträge: {0} von {1}', 'Entrées : {0} sur {1}', 'Voci: {0} di {1}', 'Entradas: {0} de {1}'],
  'pre-action':     ['Pre-action', 'Vorbereitende Aktion', 'Action préalable', 'Azione preliminare', 'Acción previa'],
  'entry action':   ['Action of the entry', 'Aktion des Eintrags', "Action de l'entrée", 'Azione della voce', 'Acción de la entrada'],
  'post-action':    ['Closing action', 'Abschließende Aktion', 'Action finale', 'Azione finale', 'Acción final'],
  'abort method':   ['Abort method', 'Abbruchmethode', "Méthode d'abandon", 'Metodo di interruzione', 'Método de interrupción'],
  noCommand:        ['no command', 'kein Befehl', 'aucune commande', 'nessun comando', 'ningún comando'],
  written:          ['written', 'geschrieben', 'écrit', 'scritto', 'escrito'],
  readBack:         ['read', 'gelesen', 'lu', 'letto', 'leído'],
  taken:            ['taken', 'angenommen', 'accepté', 'accettato', 'aceptado'],
  refused:          ['refused', 'abgelehnt', 'refusé', 'rifiutato', 'rechazado'],
  stepNext:         ['next', 'als Nächstes', 'suivante', 'prossimo', 'siguiente'],
  stepRunning:      ['running', 'läuft', 'en cours', 'in corso', 'en curso'],
  ended:            ['ended', 'beendet', 'terminé', 'terminato', 'terminado'],
  aborted:          ['aborted', 'abgebrochen', 'abandonné', 'interrotto', 'interrumpido'],
  result:           ['result {0}', 'Ergebnis {0}', 'résultat {0}', 'risultato {0}', 'resultado {0}'],
  done:             ['Transfer done.', 'Übertragung abgeschlossen.', 'Transfert terminé.', 'Trasferimento completato.', 'Transferencia completada.'],
  failed:           ['Transfer failed: the device refused a write.', 'Übertragung fehlgeschlagen: Das Gerät hat einen Schreibvorgang abgelehnt.', "Échec du transfert : l'appareil a refusé une écriture.", 'Trasferimento non riuscito: il dispositivo ha rifiutato una scrittura.', 'La transferencia ha fallado: el equipo ha rechazado una escritura.'],
  transferAborted:  ['Transfer aborted.', 'Übertragung abgebrochen.', 'Transfert abandonné.', 'Trasferimento interrotto.', 'Transferencia interrumpida.'],
  dataSetChanges:   ['Changed in the data set', 'Im Datensatz geändert', 'Modifié dans le jeu de données', 'Modificato nel set di dati', 'Cambiado en el conjunto de datos'],
  deviceChanges:    ['Changed in the device', 'Im Gerät geändert', "Modifié dans l'appareil", 'Modificato nel dispositivo', 'Cambiado en el equipo'],
  nothingChanged:   ['No value changed.', 'Kein Wert wurde geändert.', "Aucune valeur n'a changé.", 'Nessun valore è cambiato.', 'Ningún valor ha cambiado.'],
  parameter:        ['Parameter', 'Parameter', 'Paramètre', 'Parametro', 'Parámetro'],
  before:           ['Before', 'Vorher', 'Avant', 'Prima', 'Antes'],
  after:            ['After', 'Nachher', 'Après', 'Dopo', 'Después'],
  allSteps:         ['Every step', 'Alle Schritte', 'Toutes les étapes', 'Tutti i passi', 'Todos los pasos'],
  details:          ['Details', 'Details', 'Détails', 'Dettagli', 'Detalles'],
  valueSet:         ['{0}: value set.', '{0}: Wert gesetzt.', '{0} : valeur enregistrée.', '{0}: valore impostato.', '{0}: valor establecido.'],
  editTitle:        ['Edit: {0}', 'Bearbeiten: {0}', 'Modification : {0}', 'Modifica: {0}', 'Edición: {0}'],
  takeTitle:        ['To the device: {0}', 'In das Gerät: {0}', "Vers l'appareil : {0}", 'Al dispositivo: {0}', 'Al equipo: {0}'],
  readRunTitle:     ['Read: {0}', 'Lesen: {0}', 'Lecture : {0}', 'Lettura: {0}', 'Lectura: {0}'],
  justEdited:       ['The value just edited', 'Der soeben bearbeitete Wert', 'La valeur qui vient d’être modifiée', 'Il valore appena modificato', 'El valor que se acaba de editar'],
  value:            ['Value', 'Wert', 'Valeur', 'Valore', 'Valor'],
  reports:          ['Reports of the module', 'Meldungen des Moduls', 'Messages du module', 'Messaggi del modulo', 'Mensajes del módulo'],
  busy:             ['A method is running: answer it or abort it first.', 'Eine Methode läuft: Beantworten Sie sie zuerst oder brechen Sie sie ab.', "Une méthode est en cours : répondez-y ou abandonnez-la d'abord.", 'È in esecuzione un metodo: rispondere o interromperlo prima.', 'Se está ejecutando un método: respóndalo o interrúmpalo primero.'],
  unsetAsk:         ['These variables have no value in the data set. The upload leaves them out: the device keeps its own values for them.', 'Diese Variablen haben im Datensatz keinen Wert. Der Upload lässt sie aus: Das Gerät behält für sie seine eigenen Werte.', "Ces variables n'ont aucune valeur dans le jeu de données. L'upload les omet : l'appareil garde ses propres valeurs.", 'Queste variabili non hanno alcun valore nel set di dati. L’upload le tralascia: il dispositivo mantiene i propri valori.', 'Estas variables no tienen valor en el conjunto de datos. El upload las omite: el equipo conserva sus propios valores.'],
  loaded:           ['Data set loaded', 'Datensatz geladen', 'Jeu de données chargé', 'Set di dati caricato', 'Conjunto de datos cargado'],
  loadLeftOut:      ['Left out of the data set:', 'Nicht in den Datensatz übernommen:', 'Non repris dans le jeu de données :', 'Non riportati nel set di dati:', 'No pasados al conjunto de datos:'],
  notLoaded:        ['The data set was not loaded', 'Der Datensatz wurde nicht geladen', "Le jeu de données n'a pas été chargé", 'Il set di dati non è stato caricato', 'El conjunto de datos no se ha cargado'],
  notJson:          ['The file holds no JSON.', 'Die Datei enthält kein JSON.', 'Le fichier ne contient pas de JSON.', 'Il file non contiene JSON.', 'El archivo no contiene JSON.'],
  saved:            ['Data set saved as {0}.', 'Datensatz als {0} gespeichert.', 'Jeu de données enregistré sous {0}.', 'Set di dati salvato come {0}.', 'Conjunto de datos guardado como {0}.'],
  offeredNotSaved:  ['Data set offered for download as {0}. The browser does not say whether a file was written, so the data set still counts as not saved.', 'Datensatz zum Herunterladen angeboten als {0}. Der Browser meldet nicht, ob eine Datei geschrieben wurde; der Datensatz gilt daher weiter als nicht gespeichert.', "Jeu de données proposé au téléchargement sous {0}. Le navigateur n'indique pas si un fichier a été écrit : le jeu de données reste donc considéré comme non enregistré.", 'Set di dati offerto per il download come {0}. Il browser non indica se un file è stato scritto, quindi il set di dati resta considerato non salvato.', 'Conjunto de datos ofrecido para descargar como {0}. El navegador no indica si se escribió un archivo, así que el conjunto de datos sigue considerándose no guardado.'],
  notSaved:         ['The data set was not saved.', 'Der Datensatz wurde nicht gespeichert.', "Le jeu de données n'a pas été enregistré.", 'Il set di dati non è stato salvato.', 'El conjunto de datos no se ha guardado.'],
  dataSetFile:      ['Data-set file', 'Datensatzdatei', 'Fichier de jeu de données', 'File del set di dati', 'Archivo de conjunto de datos'],
  unsavedAsk:       ['The data set holds changes not saved to a file. Save them first, or drop them?', 'Der Datensatz enthält Änderungen, die nicht in einer Datei gespeichert sind. Zuerst speichern oder verwerfen?', "Le jeu de données contient des modifications non enregistrées dans un fichier. Les enregistrer d'abord, ou les abandonner ?", 'Il set di dati contiene modifiche non salvate in un file. Salvarle prima o scartarle?', 'El conjunto de datos tiene cambios no guardados en un archivo. ¿Guardarlos primero o descartarlos?'],
  saveFirst:        ['Save first', 'Zuerst speichern', "Enregistrer d'abord", 'Salva prima', 'Guardar primero'],
  dropChanges:      ['Drop the changes', 'Änderungen verwerfen', 'Abandonner les modifications', 'Scarta le modifiche', 'Descartar los cambios'],
  exported:         ['Exported as {0}.', 'Als {0} exportiert.', 'Exporté sous {0}.', 'Esportato come {0}.', 'Exportado como {0}.'],
  reportTitle:      ['Data set report', 'Datensatzbericht', 'Rapport du jeu de données', 'Rapporto del set di dati', 'Informe del conjunto de datos'],
  menu:             ['Menu', 'Menü', 'Menu', 'Menu', 'Menú'],
  valueWithUnit:    ['Value', 'Wert', 'Valeur', 'Valore', 'Valor'],
  default:          ['Default', 'Standardwert', 'Valeur par défaut', 'Valore predefinito', 'Valor predeterminado'],
  changed:          ['Changed', 'Geändert', 'Modifié', 'Modificato', 'Cambiado'],
  yes:              ['yes', 'ja', 'oui', 'sì', 'sí'],
  device:           ['Device', 'Gerät', 'Appareil', 'Dispositivo', 'Equipo'],
  moduleVersion:    ['Module version', 'Modulversion', 'Version du module', 'Versione del modulo', 'Versión del módulo'],
  date:             ['Date', 'Datum', 'Date', 'Data', 'Fecha'],
  print:            ['Print', 'Drucken', 'Imprimer', 'Stampa', 'Imprimir'],
  back:             ['Back to the menus', 'Zurück zu den Menüs', 'Retour aux menus', 'Torna ai menu', 'Volver a los menús'],
  dataSet:          ['Data set', 'Datensatz', 'Jeu de données', 'Set di dati', 'Conjunto de datos'],
  onlyDifferences:  ['Only differences', 'Nur Unterschiede', 'Seulement les différences', 'Solo le differenze', 'Solo las diferencias'],
  takeToDataSet:    ['← Into the data set', '← In den Datensatz', '← Dans le jeu de données', '← Nel set di dati', '← Al conjunto de datos'],
  takeColumn:       ['Take', 'Übernehmen', 'Reprendre', 'Riporta', 'Pasar'],
  writeToDevice:    ['To the device →', 'In das Gerät →', "Vers l'appareil →", 'Nel dispositivo →', 'Al equipo →'],
  differences:      ['Differences: {0}', 'Unterschiede: {0}', 'Différences : {0}', 'Differenze: {0}', 'Diferencias: {0}'],
  same:             ['Data set and device hold the same values.', 'Datensatz und Gerät enthalten dieselben Werte.', "Le jeu de données et l'appareil contiennent les mêmes valeurs.", 'Il set di dati e il dispositivo contengono gli stessi valori.', 'El conjunto de datos y el equipo contienen los mismos valores.'],
  differs:          ['differs', 'abweichend', 'différent', 'diverso', 'diferente'],
  takenIn:          ['{0}: taken into the data set.', '{0}: in den Datensatz übernommen.', '{0} : repris dans le jeu de données.', '{0}: riportato nel set di dati.', '{0}: pasado al conjunto de datos.'],
  actsSentTo:       ['{0}: {1} sent to the device.', '{0}: {1} an das Gerät gesendet.', "{0} : {1} envoyé à l'appareil.", '{0}: {1} inviato al dispositivo.', '{0}: {1} enviado al equipo.'],
  actSent:          ['{0} sent to the device.', '{0} an das Gerät gesendet.', "{0} envoyé à l'appareil.", '{0} inviato al dispositivo.', '{0} enviado al equipo.'],
  writtenTo:        ['{0}: written to the device.', '{0}: in das Gerät geschrieben.', "{0} : écrit dans l'appareil.", '{0}: scritto nel dispositivo.', '{0}: escrito en el equipo.'],
  refusedBy:        ['{0}: the device refused the write.', '{0}: Das Gerät hat das Schreiben abgelehnt.', "{0} : l'appareil a refusé l'écriture.", '{0}: il dispositivo ha rifiutato la scrittura.', '{0}: el equipo ha rechazado la escritura.'],
  readIn:           [['{0} entry read in {1} ms', '{0} entries read in {1} ms'], ['{0} Eintrag in {1} ms gelesen', '{0} Einträge in {1} ms gelesen'], ['{0} entrée lue en {1} ms', '{0} entrées lues en {1} ms'], ['{0} voce letta in {1} ms', '{0} voci lette in {1} ms'], ['{0} entrada leída en {1} ms', '{0} entradas leídas en {1} ms']],
  skipToTree:       ['Skip to the menu tree', 'Zum Menübaum springen', "Aller à l'arborescence des menus", "Vai all'albero dei menu", 'Ir al árbol de menús'],
  stopWriteLocking: ['{0} is {1} on the device: switch it off there, then upload again', '{0} ist im Gerät auf {1}: dort ausschalten, dann erneut hochladen', "{0} est sur {1} dans l'appareil : désactivez-le sur l'appareil, puis relancez l'upload", '{0} è su {1} nel dispositivo: disattivarlo sul dispositivo, quindi ripetere l’upload', '{0} está en {1} en el equipo: desactívelo allí y vuelva a hacer el upload'],
  stopLocked:       ['The device is locked: enter the access code (your private code opens customer access, the service code service access), then upload again', 'Das Gerät ist verriegelt: Geben Sie den Zugangscode ein (Ihr privater Code öffnet den Kundenzugang, der Servicecode den Servicezugang), dann erneut hochladen', "L'appareil est verrouillé : saisissez le code d'accès (votre code privé ouvre l'accès client, le code de service l'accès service), puis relancez l'upload", 'Il dispositivo è bloccato: inserire il codice di accesso (il codice privato apre l’accesso cliente, il codice di servizio l’accesso di servizio), quindi ripetere l’upload', 'El equipo está bloqueado: introduzca el código de acceso (su código privado abre el acceso de cliente, el código de servicio el acceso de servicio) y vuelva a hacer el upload'],
  stopService:      ['{0} needs service access: enter the service code, then upload again', '{0} erfordert den Servicezugang: Servicecode eingeben, dann erneut hochladen', "{0} nécessite l'accès service : saisissez le code de service, puis relancez l'upload", '{0} richiede l’accesso di servizio: inserire il codice di servizio, quindi ripetere l’upload', '{0} requiere el acceso de servicio: introduzca el código de servicio y vuelva a hacer el upload'],
  stopRefused:      ['The device refused {0}: the upload stopped there', 'Das Gerät hat {0} abgelehnt: Der Upload wurde dort angehalten', "L'appareil a refusé {0} : l'upload s'est arrêté là", 'Il dispositivo ha rifiutato {0}: l’upload si è fermato lì', 'El equipo ha rechazado {0}: el upload se ha detenido ahí'],
  writesBefore:     ['Writes the device took before the stop: {0} of {1}.', 'Vom Gerät vor dem Abbruch angenommene Schreibvorgänge: {0} von {1}.', "Écritures acceptées par l'appareil avant l'arrêt : {0} sur {1}.", 'Scritture accettate dal dispositivo prima dell’arresto: {0} di {1}.', 'Escrituras aceptadas por el equipo antes de la detención: {0} de {1}.'],
  writesCount:      ['Writes the device took: {0} of {1}.', 'Vom Gerät angenommene Schreibvorgänge: {0} von {1}.', "Écritures acceptées par l'appareil : {0} sur {1}.", 'Scritture accettate dal dispositivo: {0} di {1}.', 'Escrituras aceptadas por el equipo: {0} de {1}.'],
  leftOutTitle:     ['Left out (no value in the data set; the device keeps its own):', 'Ausgelassen (kein Wert im Datensatz; das Gerät behält seinen eigenen):', "Omis (aucune valeur dans le jeu de données ; l'appareil garde la sienne) :", 'Tralasciati (nessun valore nel set di dati; il dispositivo mantiene il proprio):', 'Omitidos (sin valor en el conjunto de datos; el equipo conserva el suyo):'],
  leftOut:          ['left out: no value', 'ausgelassen: kein Wert', 'omis : aucune valeur', 'tralasciato: nessun valore', 'omitido: sin valor'],
  doneWord:         ['done', 'erledigt', 'terminé', 'completato', 'completado'],
  methodSays:       ['The method says: “{0}”', 'Die Methode sagt: „{0}“', 'La méthode dit : « {0} »', 'Il metodo dice: «{0}»', 'El método dice: «{0}»'],
  abortedByYou:     ['aborted by you', 'von Ihnen abgebrochen', 'abandonné par vous', 'interrotto da voi', 'interrumpido por usted'],
  abortedByMethod:  ['ended by the method itself: “{0}”', 'von der Methode selbst beendet: „{0}“', 'terminé par la méthode elle-même : « {0} »', 'terminato dal metodo stesso: «{0}»', 'terminado por el propio método: «{0}»'],
  answerRefused:    ['stopped: the answer was refused', 'angehalten: Die Antwort wurde abgelehnt', 'arrêté : la réponse a été refusée', 'fermato: la risposta è stata rifiutata', 'detenido: la respuesta ha sido rechazada'],
  stoppedRefused:   ['stopped: the device refused {0}', 'angehalten: Das Gerät hat {0} abgelehnt', "arrêté : l'appareil a refusé {0}", 'fermato: il dispositivo ha rifiutato {0}', 'detenido: el equipo ha rechazado {0}'],
  commandsSent:     ['Commands sent', 'Gesendete Befehle', 'Commandes envoyées', 'Comandi inviati', 'Comandos enviados'],
  codeNotAccepted:  ['code not accepted: the device is locked.', 'Code nicht angenommen: Das Gerät ist verriegelt.', "code non accepté : l'appareil est verrouillé.", 'codice non accettato: il dispositivo è bloccato.', 'código no aceptado: el equipo está bloqueado.'],
  codeNotAcceptedDataSet: ['code not accepted: the data set is locked.', 'Code nicht angenommen: Der Datensatz ist verriegelt.', 'code non accepté : le jeu de données est verrouillé.', 'codice non accettato: il set di dati è bloccato.', 'código no aceptado: el conjunto de datos está bloqueado.'],
  codeLocked:       ['the device is locked.', 'Das Gerät ist verriegelt.', "l'appareil est verrouillé.", 'il dispositivo è bloccato.', 'el equipo está bloqueado.'],
  codeLockedDataSet: ['the data set is locked.', 'Der Datensatz ist verriegelt.', 'le jeu de données est verrouillé.', 'il set di dati è bloccato.', 'el conjunto de datos está bloqueado.'],
  codeCustomer:     ['code accepted: the device is open at customer level.', 'Code angenommen: Das Gerät ist auf Kundenebene freigegeben.', "code accepté : l'appareil est ouvert au niveau client.", 'codice accettato: il dispositivo è aperto a livello cliente.', 'código aceptado: el equipo está abierto en el nivel de cliente.'],
  codeCustomerDataSet: ['code accepted: the data set is open at customer level.', 'Code angenommen: Der Datensatz ist auf Kundenebene freigegeben.', 'code accepté : le jeu de données est ouvert au niveau client.', 'codice accettato: il set di dati è aperto a livello cliente.', 'código aceptado: el conjunto de datos está abierto en el nivel de cliente.'],
  codeService:      ['code accepted: the device is open at service level.', 'Code angenommen: Das Gerät ist auf Serviceebene freigegeben.', "code accepté : l'appareil est ouvert au niveau service.", 'codice accettato: il dispositivo è aperto a livello di servizio.', 'código aceptado: el equipo está abierto en el nivel de servicio.'],
  codeServiceDataSet: ['code accepted: the data set is open at service level.', 'Code angenommen: Der Datensatz ist auf Serviceebene freigegeben.', 'code accepté : le jeu de données est ouvert au niveau service.', 'codice accettato: il set di dati è aperto a livello di servizio.', 'código aceptado: el conjunto de datos está abierto en el nivel de servicio.'],
  operator:         ['Operator', 'Bediener', 'Opérateur', 'Operatore', 'Operador'],
  note:             ['Note', 'Bemerkung', 'Remarque', 'Nota', 'Nota'],
  pageOf:           ['Page', 'Seite', 'Page', 'Pagina', 'Página'],
  // The server's token, the wait after wrong codes, the journal.
  codeWait:         ['Too many wrong codes: the next code can be entered in {0} s.', 'Zu viele falsche Codes: Der nächste Code kann in {0} s eingegeben werden.', 'Trop de codes erronés : le prochain code pourra être saisi dans {0} s.', 'Troppi codici errati: il prossimo codice potrà essere inserito tra {0} s.', 'Demasiados códigos incorrectos: el próximo código podrá introducirse dentro de {0} s.'],
  journalTitle:     ['Restore the data set?', 'Datensatz wiederherstellen?', 'Restaurer le jeu de données ?', 'Ripristinare il set di dati?', '¿Restaurar el conjunto de datos?'],
  journalLeft:      ['The panel did not end cleanly last time (it was stopped or crashed). The data set it held at {0} was kept and can be restored.', 'Die Bedienung wurde beim letzten Mal nicht sauber beendet (sie wurde abgebrochen oder ist abgestürzt). Der Datensatz vom {0} wurde aufbewahrt und kann wiederhergestellt werden.', "Le panneau ne s'est pas terminé proprement la dernière fois (il a été interrompu ou s'est arrêté brutalement). Le jeu de données qu'il contenait le {0} a été conservé et peut être restauré.", "L'ultima volta il pannello non è terminato correttamente (è stato interrotto o si è bloccato). Il set di dati che conteneva il {0} è stato conservato e può essere ripristinato.", 'La última vez el panel no terminó correctamente (se detuvo o falló). El conjunto de datos que contenía el {0} se ha conservado y puede restaurarse.'],
  restore:          ['Restore', 'Wiederherstellen', 'Restaurer', 'Ripristina', 'Restaurar'],
  discard:          ['Discard', 'Verwerfen', 'Abandonner', 'Scarta', 'Descartar'],
  restored:         ['The data set was restored.', 'Der Datensatz wurde wiederhergestellt.', 'Le jeu de données a été restauré.', 'Il set di dati è stato ripristinato.', 'El conjunto de datos se ha restaurado.'],
  tokenNeeded:      ['This panel answers only the address that ddhost serve printed when it started (with #token=…). Open that address.', 'Diese Bedienung antwortet nur über die Adresse, die ddhost serve beim Start ausgegeben hat (mit #token=…). Bitte diese Adresse öffnen.', "Ce panneau ne répond qu'à l'adresse affichée par ddhost serve à son démarrage (avec #token=…). Ouvrez cette adresse.", "Questo pannello risponde solo all'indirizzo stampato da ddhost serve all'avvio (con #token=…). Aprire quell'indirizzo.", 'Este panel solo responde a la dirección que ddhost serve mostró al arrancar (con #token=…). Abra esa dirección.'],
  serverDown:       ['The panel\'s server does not answer: it was stopped. Start ddhost serve again and open the address it prints.', 'Der Server der Bedienung antwortet nicht: Er wurde beendet. Bitte ddhost serve neu starten und die ausgegebene Adresse öffnen.', "Le serveur du panneau ne répond pas : il a été arrêté. Relancez ddhost serve et ouvrez l'adresse qu'il affiche.", "Il server del pannello non risponde: è stato arrestato. Riavviare ddhost serve e aprire l'indirizzo che stampa.", 'El servidor del panel no responde: se ha detenido. Vuelva a iniciar ddhost serve y abra la dirección que muestra.'],
  journalUnsaved:   ['The panel was stopped last time with changes not saved to a file. The data set it held at {0} was kept and can be restored.', 'Die Bedienung wurde beim letzten Mal mit Änderungen beendet, die nicht in einer Datei gespeichert waren. Der Datensatz vom {0} wurde aufbewahrt und kann wiederhergestellt werden.', "Le panneau a été arrêté la dernière fois avec des modifications non enregistrées dans un fichier. Le jeu de données qu'il contenait le {0} a été conservé et peut être restauré.", "L'ultima volta il pannello è stato arrestato con modifiche non salvate in un file. Il set di dati che conteneva il {0} è stato conservato e può essere ripristinato.", 'La última vez el panel se detuvo con cambios no guardados en un archivo. El conjunto de datos que contenía el {0} se ha conservado y puede restaurarse.'],
  journalsLeft:     ['Earlier runs of the panel kept {0} data sets. Restore one (it replaces the data set shown) or discard those not needed; closed, they stay on offer for the next start.', 'Frühere Läufe der Bedienung haben {0} Datensätze aufbewahrt. Einen wiederherstellen (er ersetzt den angezeigten Datensatz) oder die nicht benötigten verwerfen; beim Schließen bleiben sie für den nächsten Start erhalten.', "Des exécutions précédentes du panneau ont conservé {0} jeux de données. Restaurez-en un (il remplace le jeu de données affiché) ou abandonnez ceux qui ne servent plus ; en fermant, ils restent proposés au prochain démarrage.", 'Esecuzioni precedenti del pannello hanno conservato {0} set di dati. Ripristinarne uno (sostituisce il set di dati mostrato) o scartare quelli non necessari; chiudendo, restano disponibili al prossimo avvio.', 'Ejecuciones anteriores del panel conservaron {0} conjuntos de datos. Restaure uno (sustituye el conjunto de datos mostrado) o descarte los que no necesite; al cerrar, se conservan para el próximo inicio.'],
  journalLineUnsaved: ['{0}: stopped with changes not saved to a file', '{0}: beendet mit Änderungen, die nicht in einer Datei gespeichert waren', '{0} : arrêté avec des modifications non enregistrées dans un fichier', '{0}: arrestato con modifiche non salvate in un file', '{0}: detenido con cambios no guardados en un archivo'],
  journalLineLeft:  ['{0}: did not end cleanly (stopped or crashed)', '{0}: nicht sauber beendet (abgebrochen oder abgestürzt)', "{0} : ne s'est pas terminé proprement (interrompu ou arrêté brutalement)", '{0}: non terminato correttamente (interrotto o bloccato)', '{0}: no terminó correctamente (se detuvo o falló)'],
  journalNotKept:   ['Another panel on this module keeps its journal: this panel keeps none, so a crash loses what is not saved to a file.', 'Eine andere Bedienung für dieses Modul führt das Journal: Diese führt keines, ein Absturz verliert also, was nicht in einer Datei gespeichert ist.', "Un autre panneau de ce module tient son journal : celui-ci n'en tient aucun, un plantage perd donc ce qui n'est pas enregistré dans un fichier.", "Un altro pannello di questo modulo tiene il suo giornale: questo non ne tiene alcuno, quindi un arresto anomalo perde ciò che non è salvato in un file.", 'Otro panel de este módulo lleva su diario: este no lleva ninguno, así que un fallo pierde lo que no esté guardado en un archivo.'],
  journalsFull:     ['{0} journals of earlier runs wait already: this panel keeps none, so a crash loses what is not saved to a file. Remove the files of those not needed to have a journal kept again.', 'Es warten bereits {0} Journale früherer Läufe: Diese Bedienung führt keines, ein Absturz verliert also, was nicht in einer Datei gespeichert ist. Die Dateien der nicht benötigten löschen, damit wieder ein Journal geführt wird.', "{0} journaux d'exécutions précédentes attendent déjà : ce panneau n'en tient aucun, un plantage perd donc ce qui n'est pas enregistré dans un fichier. Supprimez les fichiers de ceux qui ne servent plus pour qu'un journal soit de nouveau tenu.", "{0} giornali di esecuzioni precedenti sono già in attesa: questo pannello non ne tiene alcuno, quindi un arresto anomalo perde ciò che non è salvato in un file. Eliminare i file di quelli non necessari per tornare a tenere un giornale.", 'Ya esperan {0} diarios de ejecuciones anteriores: este panel no lleva ninguno, así que un fallo pierde lo que no está guardado en un archivo. Elimine los archivos de los que no necesite para que vuelva a llevarse un diario.'],
  stopLoses:        [' Nor can a clean stop keep it: too many journals of stopped runs wait already. Save to a file before the panel stops.', ' Auch ein sauberes Beenden kann es nicht aufbewahren: Es warten bereits zu viele Journale beendeter Läufe. Vor dem Beenden der Bedienung in einer Datei speichern.', " Un arrêt propre ne peut pas non plus le conserver : trop de journaux d'exécutions arrêtées attendent déjà. Enregistrez dans un fichier avant que le panneau ne s'arrête.", " Nemmeno un arresto regolare può conservarlo: troppi giornali di esecuzioni arrestate sono già in attesa. Salvare in un file prima che il pannello si arresti.", ' Tampoco una parada limpia puede conservarlo: ya esperan demasiados diarios de ejecuciones detenidas. Guarde en un archivo antes de que el panel se detenga.'],
  // What makes the device act is asked first.
  actsTitle:        ['{0}: {1}', '{0}: {1}', '{0} : {1}', '{0}: {1}', '{0}: {1}'],
  actsAsk:          ['Send “{0}” to the device {1}? The device acts on it at once; this cannot be undone.', '„{0}“ an das Gerät {1} senden? Das Gerät führt es sofort aus; das lässt sich nicht rückgängig machen.', "Envoyer « {0} » à l'appareil {1} ? L'appareil l'exécute aussitôt ; c'est irréversible.", 'Inviare “{0}” al dispositivo {1}? Il dispositivo lo esegue subito; non si può annullare.', '¿Enviar «{0}» al equipo {1}? El equipo lo ejecuta en el acto; no se puede deshacer.'],
  actsTag:          ['{0} “{1}”', '{0} „{1}“', '{0} « {1} »', '{0} “{1}”', '{0} «{1}»'],
  actsSend:         ['Send', 'Senden', 'Envoyer', 'Invia', 'Enviar'],
  // An upload asks before its first write.
  uploadAsk:        [['Write the data set to the device {1}? {0} write goes to it.', 'Write the data set to the device {1}? {0} writes go to it.'], ['Den Datensatz in das Gerät {1} schreiben? {0} Schreibvorgang geht an das Gerät.', 'Den Datensatz in das Gerät {1} schreiben? {0} Schreibvorgänge gehen an das Gerät.'], ["Écrire le jeu de données dans l'appareil {1} ? {0} écriture lui est envoyée.", "Écrire le jeu de données dans l'appareil {1} ? {0} écritures lui sont envoyées."], ['Scrivere il set di dati nel dispositivo {1}? Gli viene inviata {0} scrittura.', 'Scrivere il set di dati nel dispositivo {1}? Gli vengono inviate {0} scritture.'], ['¿Escribir el conjunto de datos en el equipo {1}? Se le envía {0} escritura.', '¿Escribir el conjunto de datos en el equipo {1}? Se le envían {0} escrituras.']],
  uploadWouldStop:  ['The device would refuse it: {0}', 'Das Gerät würde ihn ablehnen: {0}', "L'appareil le refuserait : {0}", 'Il dispositivo lo rifiuterebbe: {0}', 'El equipo lo rechazaría: {0}'],
  uploadActionsAsk: ["{0} of them write the data set's entries; the upload's own actions send these:", 'Davon schreiben {0} die Einträge des Datensatzes; die eigenen Aktionen des Uploads senden diese:', "{0} d'entre elles écrivent les entrées du jeu de données ; les actions propres de l'upload envoient celles-ci :", '{0} di esse scrivono le voci del set di dati; le azioni proprie dell’upload inviano queste:', '{0} de ellas escriben las entradas del conjunto de datos; las acciones propias del upload envían estas:'],
  uploadNotSent:    ['Upload not sent: the device is as it was.', 'Upload nicht gesendet: Das Gerät ist unverändert.', "Upload non envoyé : l'appareil est resté tel quel.", 'Upload non inviato: il dispositivo è rimasto com’era.', 'Upload no enviado: el equipo sigue como estaba.'],
  enterConfirmsNothing: ['Enter confirms nothing here: to go on, press Space on “{0}” or click it.', 'Die Eingabetaste bestätigt hier nichts: Zum Fortfahren „{0}“ mit der Leertaste oder per Klick betätigen.', "La touche Entrée ne confirme rien ici : pour continuer, appuyez sur Espace sur « {0} » ou cliquez dessus.", 'Qui il tasto Invio non conferma nulla: per procedere, premere la barra spaziatrice su “{0}” o farci clic.', 'Aquí la tecla Intro no confirma nada: para continuar, pulse la barra espaciadora sobre «{0}» o haga clic en él.'],
  askedOnDevice:    ['On the device {0}:', 'Am Gerät {0}:', "Sur l'appareil {0} :", 'Sul dispositivo {0}:', 'En el equipo {0}:'],
  // Search, read-only reasons, outcomes (the data set and device views).
  searchCut:        ['{0} of {1} shown: add a word to narrow the search.', '{0} von {1} angezeigt: Mit einem weiteren Wort eingrenzen.', '{0} sur {1} affichés : ajoutez un mot pour affiner la recherche.', '{0} di {1} mostrati: aggiungere una parola per restringere la ricerca.', '{0} de {1} mostrados: añada una palabra para acotar la búsqueda.'],
  refusedWhy:       ['{0}: the device refused the write: {1}', '{0}: Das Gerät hat das Schreiben abgelehnt: {1}', "{0} : l'appareil a refusé l'écriture : {1}", '{0}: il dispositivo ha rifiutato la scrittura: {1}', '{0}: el equipo ha rechazado la escritura: {1}'],
  stoppedRefusedWhy: ['stopped: the device refused {0}: {1}; nothing changed', 'angehalten: Das Gerät hat {0} abgelehnt: {1}; nichts wurde geändert', "arrêté : l'appareil a refusé {0} : {1} ; rien n'a été modifié", 'fermato: il dispositivo ha rifiutato {0}: {1}; nulla è stato modificato', 'detenido: el equipo ha rechazado {0}: {1}; no se ha cambiado nada'],
  whyWriteLocking:  ['{0} is {1} on the device (switch it off at Write Locking)', '{0} ist im Gerät auf {1} (unter Schreibverriegelung ausschalten)', "{0} est sur {1} dans l'appareil (à désactiver sous Verrouillage de sécurité)", '{0} è su {1} nel dispositivo (disattivarlo in Chiusura di sicurezza)', '{0} está en {1} en el equipo (desactívelo en Cierre de seguridad)'],
  whyLocked:        ['the device is locked (enter the access code at Write Locking › ACCESS CODE)', 'das Gerät ist verriegelt (Zugangscode unter Schreibverriegelung › CODE EINGABE eingeben)', "l'appareil est verrouillé (saisir le code d'accès sous Verrouillage de sécurité › ENTREE CODE)", 'il dispositivo è bloccato (inserire il codice di accesso in Chiusura di sicurezza › CODICE ACCESSO)', 'el equipo está bloqueado (introduzca el código de acceso en Cierre de seguridad › ACCESS CODE)'],
  whyService:       ['{0} needs service access (enter the service code at Write Locking › ACCESS CODE)', '{0} erfordert den Servicezugang (Servicecode unter Schreibverriegelung › CODE EINGABE eingeben)', "{0} nécessite l'accès service (saisir le code de service sous Verrouillage de sécurité › ENTREE CODE)", '{0} richiede l’accesso di servizio (inserire il codice di servizio in Chiusura di sicurezza › CODICE ACCESSO)', '{0} requiere el acceso de servicio (introduzca el código de servicio en Cierre de seguridad › ACCESS CODE)'],
  codeChanged:      ['changed (a code is never shown)', 'geändert (ein Code wird nie angezeigt)', 'modifié (un code n’est jamais affiché)', 'modificato (un codice non viene mai mostrato)', 'cambiado (un código nunca se muestra)'],
  unsaved:          ['changes not saved to a file', 'Änderungen nicht in einer Datei gespeichert', 'modifications non enregistrées dans un fichier', 'modifiche non salvate in un file', 'cambios no guardados en un archivo'],
  roDataSetLocked:  ['Read-only: the data set’s {0} is {1}. Enter the access code at', 'Schreibgeschützt: {0} des Datensatzes ist {1}. Zugangscode eingeben unter', 'Lecture seule : {0} du jeu de données est {1}. Saisir le code d’accès sous', 'Sola lettura: {0} del set di dati è {1}. Inserire il codice di accesso in', 'Solo lectura: {0} del conjunto de datos es {1}. Introduzca el código de acceso en'],
  roDeviceLocked:   ['Read-only: the device’s {0} is {1}. Enter the access code at', 'Schreibgeschützt: {0} des Geräts ist {1}. Zugangscode eingeben unter', 'Lecture seule : {0} de l’appareil est {1}. Saisir le code d’accès sous', 'Sola lettura: {0} del dispositivo è {1}. Inserire il codice di accesso in', 'Solo lectura: {0} del equipo es {1}. Introduzca el código de acceso en'],
  roDataSetLocking: ['Read-only: {0} is {1} in the data set. Switch it off at', 'Schreibgeschützt: {0} ist im Datensatz auf {1}. Ausschalten unter', 'Lecture seule : {0} est sur {1} dans le jeu de données. À désactiver sous', 'Sola lettura: {0} è su {1} nel set di dati. Disattivarlo in', 'Solo lectura: {0} está en {1} en el conjunto de datos. Desactívelo en'],
  roDeviceLocking:  ['Read-only: {0} is {1} on the device. Switch it off at', 'Schreibgeschützt: {0} ist im Gerät auf {1}. Ausschalten unter', 'Lecture seule : {0} est sur {1} dans l’appareil. À désactiver sous', 'Sola lettura: {0} è su {1} nel dispositivo. Disattivarlo in', 'Solo lectura: {0} está en {1} en el equipo. Desactívelo en'],
  // The side a page's actions reach, and what a method's run sent.
  reachesDevice:    ['Device: what is done here goes to the device', 'Gerät: Was hier getan wird, geht an das Gerät', "Appareil : ce qui est fait ici va à l'appareil", 'Dispositivo: ciò che si fa qui va al dispositivo', 'Equipo: lo que se hace aquí va al equipo'],
  reachesDataSet:   ['Data set: what is done here stays in the data set', 'Datensatz: Was hier getan wird, bleibt im Datensatz', 'Jeu de données : ce qui est fait ici reste dans le jeu de données', 'Set di dati: ciò che si fa qui resta nel set di dati', 'Conjunto de datos: lo que se hace aquí queda en el conjunto de datos'],
  reachesBoth:      ['Data set and device: what is marked “goes to the device” does; the rest stays in the data set', 'Datensatz und Gerät: Was mit „geht an das Gerät“ markiert ist, geht an das Gerät; der Rest bleibt im Datensatz', "Jeu de données et appareil : ce qui est marqué « va à l'appareil » y va ; le reste reste dans le jeu de données", 'Set di dati e dispositivo: ciò che è segnato «va al dispositivo» ci va; il resto resta nel set di dati', 'Conjunto de datos y equipo: lo marcado «va al equipo» va al equipo; el resto queda en el conjunto de datos'],
  reachMark:        ['goes to the device', 'geht an das Gerät', "va à l'appareil", 'va al dispositivo', 'va al equipo'],
  doneNothingDone:  ['done: the method does nothing (it sent nothing to the device and changed no value)', 'erledigt: die Methode tut nichts (sie hat nichts an das Gerät gesendet und keinen Wert geändert)', "terminé : la méthode ne fait rien (elle n'a rien envoyé à l'appareil et n'a modifié aucune valeur)", 'completato: il metodo non fa nulla (non ha inviato nulla al dispositivo e non ha modificato alcun valore)', 'completado: el método no hace nada (no envió nada al equipo ni cambió ningún valor)'],
  doneWritten:      ['done: written to the device: {0}', 'erledigt: in das Gerät geschrieben: {0}', "terminé : écrit dans l'appareil : {0}", 'completato: scritto nel dispositivo: {0}', 'completado: escrito en el equipo: {0}'],
  doneRead:         ['done: read from the device: {0}', 'erledigt: aus dem Gerät gelesen: {0}', "terminé : lu dans l'appareil : {0}", 'completato: letto dal dispositivo: {0}', 'completado: leído del equipo: {0}'],
  doneWrittenRead:  ['done: written to the device: {0}; read from it: {1}', 'erledigt: in das Gerät geschrieben: {0}; daraus gelesen: {1}', "terminé : écrit dans l'appareil : {0} ; lu dans l'appareil : {1}", 'completato: scritto nel dispositivo: {0}; letto dal dispositivo: {1}', 'completado: escrito en el equipo: {0}; leído del equipo: {1}'],
  doneNothingSent:  ['done: nothing needed sending to the device', 'erledigt: Es musste nichts an das Gerät gesendet werden', "terminé : rien n'a dû être envoyé à l'appareil", 'completato: non è stato necessario inviare nulla al dispositivo', 'completado: no ha sido necesario enviar nada al equipo'],
  physicalBlock:    ['Physical block {0}', 'Physical Block {0}', 'Bloc physique {0}', 'Blocco fisico {0}', 'Bloque físico {0}'],
  transducerBlock:  ['Transducer block {0}', 'Transducer Block {0}', 'Bloc transducteur {0}', 'Blocco trasduttore {0}', 'Bloque transductor {0}'],
  functionBlock:    ['Function block {0}', 'Funktionsblock {0}', 'Bloc fonction {0}', 'Blocco funzione {0}', 'Bloque de función {0}'],
};
/* eslint-enable max-len */

let index = 0;

export function setLanguage(code) {
  const found = LANGUAGES.findIndex(([c]) => c === code);
  index = found < 0 ? 0 : found;
}

export const languageCode = () => LANGUAGES[index][0];

const fill = (text, args) => text.replace(/\{(\d)\}/g, (_, n) => String(args[Number(n)] ?? ''));

// The text in the present language, "{n}" replaced by the n-th argument.
// A text that counts (its language's [one, other]) takes the other form here.
export function t(key, ...args) {
  const row = TEXTS[key];
  const text = row ? row[index] : key;
  return fill(Array.isArray(text) ? text[1] : text, args);
}

// A text that counts, in the form its language gives `count` ("1 entry",
// "2 entries"; French "0 entrée"): the language's [one, other]; "{n}" as t().
export function plural(key, count, ...args) {
  const row = TEXTS[key];
  const text = row ? row[index] : key;
  if (!Array.isArray(text)) return fill(text, args);
  return fill(new Intl.PluralRules(languageCode()).select(count) === 'one' ? text[0] : text[1], args);
}

export const hasText = (key) => Object.prototype.hasOwnProperty.call(TEXTS, key);
