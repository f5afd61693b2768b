// The page: its texts in the chosen language, the Points tab over the core's
// convertPoint, the Files tab over a worker (worker.js) that runs the file
// conversion, and the Info tab.

(() => {
  if (typeof document === 'undefined') return;
  const scriptUrl = document.currentScript.src;
  // The WebAssembly, compiled once, and this script as the workers' source:
  // both kept from the page's loading, so that no later step needs the network.
  const wasm = fetch(new URL('orvalis.wasm', scriptUrl))
    .then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes));
  const workerSource = fetch(scriptUrl)
    .then((response) => response.blob())
    .then((blob) => URL.createObjectURL(blob));
  const $ = (id) => document.getElementById(id);
  let core = null;
  let texts = {};
  let language = localStorage.getItem('orvalis-language') === 'en' ? 'en' : 'it';
  let systems = [];

  function isGeographic(name) {
    return systems.some((system) => system.name === name && system.geographic);
  }

  function fillSelect(select, chosen) {
    select.replaceChildren(...systems.map((system) => new Option(system.label, system.name)));
    select.value = chosen;
  }

  function showTexts() {
    texts = core.pageTexts(language);
    document.documentElement.lang = language;
    document.title = `Orvalis: ${texts.title}`;
    for (const element of document.querySelectorAll('[data-text]')) element.textContent = texts[element.dataset.text];
    $('lang').textContent = texts.otherLanguage;
    $('decimals').options[0].textContent = texts.decimalsByMethod;
    $('version').textContent = texts.version.replace('{}', core.version());
    $('accuracy-table').replaceChildren(...core.accuracyTable(language).map(({ method, accuracy }) => {
      const row = document.createElement('tr');
      row.append(...[method, accuracy].map((text) => Object.assign(document.createElement('td'), { textContent: text })));
      return row;
    }));
    systems = core.systems(language);
    fillSelect($('from'), $('from').value || 'utm:33:ed50');
    fillSelect($('to'), $('to').value || 'geo:wgs84');
    showAxes();
  }

  // The coordinate captions and units of both sides, and D/M/S where geographic.
  function showAxes() {
    for (const [side, select] of [['in', $('from')], ['out', $('to')]]) {
      const axes = core.axes(select.value, language);
      $(`${side}-x-label`).textContent = axes.x;
      $(`${side}-y-label`).textContent = axes.y;
      for (const unit of document.querySelectorAll(`.${side}-unit`)) unit.textContent = axes.unit;
      document.body.classList.toggle(`${side}-geographic`, isGeographic(select.value));
    }
  }

  // Results never stand under inputs they were not computed from.
  function clearResults() {
    for (const id of ['out-x', 'out-y', 'out-x-dms', 'out-y-dms', 'method', 'point-message']) $(id).textContent = '';
    $('copy').disabled = true;
  }

  function convertPoint() {
    const answer = core.convertPoint($('from').value, $('to').value, $('x').value.trim(), $('y').value.trim(),
      Number($('decimals').value), language);
    clearResults();
    if (answer.x !== undefined) {
      $('out-x').textContent = answer.x;
      $('out-y').textContent = answer.y;
      $('copy').disabled = false;
    }
    if (answer.xDms !== undefined) {
      $('out-x-dms').textContent = answer.xDms;
      $('out-y-dms').textContent = answer.yDms;
    }
    if (answer.method !== undefined) $('method').textContent = answer.method;
    if (answer.message !== undefined) $('point-message').textContent = answer.message;
    if (answer.field !== undefined) $(answer.field).focus();
  }

  // D/M/S fields follow the decimal field, and the decimal field them.
  function linkDms(axis) {
    const parts = ['d', 'm', 's'].map((part) => $(`${axis}-${part}`));
    $(axis).addEventListener('input', () => {
      const dms = core.degreesToDms($(axis).value.trim());
      parts.forEach((part, i) => (part.value = dms === null ? '' : dms[i]));
    });
    for (const part of parts) {
      part.addEventListener('input', () => {
        const answer = core.dmsToDegrees(...parts.map((p) => p.value.trim()), language);
        if (answer.degrees !== undefined) $(axis).value = answer.degrees;
        $('point-message').textContent = answer.message ?? '';
      });
    }
  }

  async function copyResult() {
    const text = `${$('out-x').textContent} ${$('out-y').textContent}`;
    try {
      await navigator.clipboard.writeText(text);
      $('point-message').textContent = texts.copied;
    } catch {
      // Without clipboard permission the result stays selected for Ctrl+C.
      getSelection().selectAllChildren($('result'));
    }
  }

  // Files

  let chosen = [];
  let worker = null;

  function choose(files) {
    chosen = [...files];
    $('file-list').replaceChildren(...chosen.map((file) => Object.assign(document.createElement('li'), { textContent: file.name })));
    $('file-convert').disabled = chosen.length === 0;
    $('file-messages').replaceChildren();
    hideDownload();
  }

  function hideDownload() {
    const link = $('download');
    if (link.href) URL.revokeObjectURL(link.href);
    link.removeAttribute('href');
    link.hidden = true;
  }

  function showMessages(messages) {
    $('file-messages').replaceChildren(...messages.map((text) => Object.assign(document.createElement('p'), { textContent: text })));
  }

  function running(on) {
    $('file-convert').hidden = on;
    $('cancel').hidden = !on;
    $('file').disabled = on;
    $('progress').value = 0;
  }

  async function convertFiles() {
    hideDownload();
    showMessages([]);
    running(true);
    worker = new Worker(await workerSource);
    worker.onmessage = ({ data }) => {
      if (data.type === 'progress') {
        if (data.kind === 'range') $('progress').max = Math.max(1, data.value);
        else $('progress').value = data.value;
        return;
      }
      worker.terminate();
      worker = null;
      running(false);
      showMessages(data.messages);
      if (data.download) {
        const link = $('download');
        link.href = URL.createObjectURL(data.download.blob);
        link.download = data.download.name;
        link.textContent = texts.download.replace('{}', data.download.name);
        link.hidden = false;
      }
    };
    worker.postMessage({ wasm: await wasm, files: chosen, from: $('from').value, to: $('to').value, language });
  }

  function cancel() {
    if (worker === null) return;
    worker.terminate();
    worker = null;
    running(false);
    showMessages([texts.conversionCancelled]);
  }

  // Tabs

  function showTab(name) {
    for (const tab of document.querySelectorAll('[role=tab]')) {
      const selected = tab.dataset.panel === name;
      tab.setAttribute('aria-selected', selected);
      $(tab.dataset.panel).hidden = !selected;
    }
  }

  function start() {
    showTexts();
    linkDms('x');
    linkDms('y');
    for (const tab of document.querySelectorAll('[role=tab]')) tab.addEventListener('click', () => showTab(tab.dataset.panel));
    $('lang').addEventListener('click', () => {
      language = language === 'it' ? 'en' : 'it';
      localStorage.setItem('orvalis-language', language);
      showTexts();
      clearResults();
    });
    // The decimals of the results, kept for the next visit.
    const decimals = $('decimals');
    for (let n = 0; n <= 12; n++) decimals.add(new Option(String(n), String(n)));
    decimals.value = localStorage.getItem('orvalis-decimals') ?? '-1';
    decimals.addEventListener('change', () => {
      localStorage.setItem('orvalis-decimals', decimals.value);
      clearResults();
    });
    for (const select of [$('from'), $('to')]) {
      select.addEventListener('change', () => {
        showAxes();
        clearResults();
      });
    }
    for (const field of document.querySelectorAll('.coordinate')) {
      field.addEventListener('input', clearResults);
      field.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') convertPoint();
      });
    }
    $('convert').addEventListener('click', convertPoint);
    $('copy').addEventListener('click', copyResult);
    $('file').addEventListener('change', () => choose($('file').files));
    const drop = $('drop');
    drop.addEventListener('dragover', (event) => {
      event.preventDefault();
      drop.classList.add('over');
    });
    drop.addEventListener('dragleave', () => drop.classList.remove('over'));
    drop.addEventListener('drop', (event) => {
      event.preventDefault();
      drop.classList.remove('over');
      if (worker === null) choose(event.dataTransfer.files);
    });
    $('file-convert').addEventListener('click', convertFiles);
    $('cancel').addEventListener('click', cancel);
    clearResults();
    document.body.classList.add('ready');
  }

  wasm.then((compiled) => createOrvalis(orvalisInstantiating(compiled))).then((module) => {
    core = module;
    start();
  });
})();
