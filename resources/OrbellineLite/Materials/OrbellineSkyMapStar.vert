#version 330

uniform mat4 worldViewProj;
uniform float minVisibleMagn;
uniform float magnAmplitude;
uniform float minScale;
uniform float scaleAmplitude;
uniform float twinkleAmbient;
uniform float time1;
uniform float time2;
uniform float alpha;

// A corner of the star's quad at its fixed size.
in vec4 vertex;
// The star's centre on the sky sphere.
in vec3 normal;
in vec4 colour;
in vec2 uv0;
// The star's twinkle factors.
in vec2 uv1;
// The star's magnitude in x.
in vec2 uv2;

out vec2 cornerUV;
out vec4 starColour;

void main()
{
    float magnitude = uv2.x;
    // Brightest at 1, the limit at 0; fainter stars collapse to their centre.
    float brightness = magnAmplitude > 0.0 ? clamp((minVisibleMagn - magnitude) / magnAmplitude, 0.0, 1.0) : 0.0;
    float shown = magnitude <= minVisibleMagn ? 1.0 : 0.0;
    float size = (minScale + scaleAmplitude * brightness) * shown;
    vec3 corner = normal + (vertex.xyz - normal) * size;
    gl_Position = worldViewProj * vec4(corner, 1.0);
    float twinkle = 0.5 + 0.25 * (sin(time1 * uv1.x) + sin(time2 * uv1.y));
    starColour = vec4(colour.rgb, alpha * shown * mix(twinkle, 1.0, twinkleAmbient));
    cornerUV = uv0;
}
