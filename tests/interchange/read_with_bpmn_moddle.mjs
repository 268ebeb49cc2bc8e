// Reads each BPMN file with the bpmn-moddle package installed under the given folder and prints every warning
// (unresolved references, unknown elements); exits 1 when there was any.
// Usage: node read_with_bpmn_moddle.mjs <folder holding node_modules> <file.bpmn>...
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [folder, ...files] = process.argv.slice(2);
const require = createRequire(folder + '/package.json');
const { BpmnModdle } = await import(pathToFileURL(require.resolve('bpmn-moddle')).href);
const moddle = BpmnModdle();
let warned = false;
for (const file of files) {
  const { warnings } = await moddle.fromXML(readFileSync(file, 'utf8'));
  for (const w of warnings) {
    console.log(`${file}: ${w.message}`);
    warned = true;
  }
}
process.exit(warned ? 1 : 0);
