#version 330

// A contrail strip: its colour's alpha carries the age and view fade the
// layer computed; alpha_params fades it further by the view as for planes.
uniform mat4 worldViewProj;
uniform vec4 cameraPosition;
uniform vec4 alpha_params;

in vec4 vertex;
in vec4 colour;
in vec4 uv0;

out vec2 contrailCoord;
out float alpha;

void main()
{
    gl_Position = worldViewProj * vertex;
    contrailCoord = uv0.xy;
    float facing = max(dot(normalize(cameraPosition.xyz - vertex.xyz), normalize(vertex.xyz)), 0.0);
    float viewAlpha = alpha_params.z > 0.0
        ? clamp(pow(facing * alpha_params.z, alpha_params.w), alpha_params.x, alpha_params.y)
        : 1.0;
    alpha = colour.a * viewAlpha;
}
